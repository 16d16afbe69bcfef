#pragma once

#include <cstdint>
#include <string>

namespace om::server {

// Randomness from the kernel (getrandom), for everything a guesser must not predict: player
// ids and secrets, room codes, the decks' seeds.
class SecureRandom {
  public:
    static void Fill(void* out, size_t size);
    static uint64_t Next64();
    // `length` characters drawn evenly from `alphabet` (at most 256 characters).
    static std::string Text(const std::string& alphabet, size_t length);
    // 32 random bytes, base64url without padding (43 characters).
    static std::string Secret();
    // A player id: 20 characters of lower-case base32 (100 bits).
    static std::string PlayerId();
};

}  // namespace om::server
