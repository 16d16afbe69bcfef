#pragma once

#include <cstddef>
#include <cstdint>

namespace om::net {

// The one version both sides speak. Every message carries it as "v"; a peer that sees another
// answers with the error "version" and changes nothing.
inline constexpr int kProtocolVersion = 1;

// What one WebSocket message may hold. A client's longest honest message (a hello with an id,
// a secret and a name) is about 250 bytes; the server's longest (a room of eight with their
// names) stays under 2 KB.
inline constexpr size_t kMaxClientMessageBytes = 1024;
inline constexpr size_t kMaxServerMessageBytes = 16384;

// Room codes: letters only, none that a player could read as a digit or as another letter
// (no B, I, L, O, S, Z). 20 letters in 5 places make 3.2 million codes.
inline constexpr const char* kRoomCodeAlphabet = "ACDEFGHJKMNPQRTUVWXY";
inline constexpr int kRoomCodeLength = 5;

// Player names are shown only; longer ones are cut, control characters removed.
inline constexpr int kMaxNameCodePoints = 16;
inline constexpr size_t kMaxNameBytes = 256;  // what a hello or a name message may carry raw
inline constexpr size_t kMaxIdBytes = 64;
inline constexpr size_t kMaxSecretBytes = 128;
inline constexpr size_t kMaxCodeBytes = 16;

inline constexpr int kMinPlayers = 2;
inline constexpr int kMaxPlayers = 8;

// The game's own timings, which the server enforces and the clients show.
inline constexpr int32_t kWrongTouchLockMs = 1000;
inline constexpr int32_t kTakeWaitMs = 500;
// A dropped player keeps their seat and cards this long.
inline constexpr int32_t kRejoinMs = 30000;
// The most by which a slow connection's touch is moved earlier (half its round trip, capped).
inline constexpr int32_t kFairnessCapMs = 100;

}  // namespace om::net
