#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace om::server {

// A ticket: the server's word for one game's deal on one board, handed to one player, so that
// the deal is the server's choice and its score can be sent once. It is text a client keeps
// and sends back unread: "t1." then the fields, a dot, and an HMAC-SHA256 of them under the
// server's key (both base64url), which no client has, so none can make or change a ticket.
class TicketSigner {
  public:
    struct Ticket {
        std::string board;
        uint64_t seed = 0;
        int64_t issuedMs = 0;
        int64_t expiresMs = 0;
        std::string player;
        // Names the ticket for its single use: random for a lasting board's, the board and the
        // player for a day's (a player's day counts once).
        std::string nonce;
    };

    // key: the server's secret, at least 16 bytes.
    explicit TicketSigner(std::string key);

    std::string Sign(const Ticket& ticket) const;
    // Nothing for text that is not a ticket this key signed.
    std::optional<Ticket> Verify(std::string_view text) const;
    // The day's seed of a board: the same for every player, and unknown before the server
    // tells it, since it comes from the key.
    uint64_t DailySeed(const std::string& board) const;

    static std::string Hmac(std::string_view key, std::string_view message);

  private:
    std::string key;
};

}  // namespace om::server
