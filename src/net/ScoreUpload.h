#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace om::net {

// A score as it goes to the server: the ticket its game was dealt from and the game's
// recording, whose noted result is the score. One binary WebSocket message: "OMSCORE1",
// the ticket's length (32 bits, little-endian), the ticket, then the recording to the end.
struct ScoreUpload {
    // A window's frames take about 10 bytes each: some two hours of play.
    static constexpr size_t kMaxBytes = 4 * 1024 * 1024;
    static constexpr size_t kMaxTicketBytes = 512;

    std::string ticket;
    std::string recording;

    std::string Encode() const;
    // Nothing, with a few words of why, for bytes that are not one.
    static std::optional<ScoreUpload> Decode(std::string_view bytes, std::string* why);
};

}  // namespace om::net
