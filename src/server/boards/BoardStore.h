#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace om::server {

// Where the world boards are kept: each board holds every player's best score once. Scores
// are kept as sort keys, less being better (a Classic time in milliseconds as it is, a Combo
// count negated); equal keys rank by player id. A ticket's game enters once: the entry and
// the ticket's use are one step. Answers come through callbacks on the server's thread.
class BoardStore {
  public:
    struct Entry {
        std::string board;
        std::string player;
        std::string name;
        int64_t sortKey = 0;
    };
    struct Entered {
        enum class Verdict { Entered, Twice, Failed };
        Verdict verdict = Verdict::Failed;
        int64_t rank = 0;     // 1 is the best
        int64_t bestKey = 0;  // the player's best on the board after this game
        bool isBest = false;  // this game's score is that best
    };
    struct Line {
        int64_t rank = 0;
        std::string name;
        int64_t sortKey = 0;
    };
    struct Standing {
        int64_t count = 0;
        std::vector<Line> top;
        int64_t rank = 0;  // the asking player's; 0 when not on the board
        int64_t sortKey = 0;
    };

    virtual ~BoardStore() = default;
    // Enters a ticket's game: Twice when the ticket was used before. The ticket's use is kept
    // until keepUsedUntilMs at least.
    virtual void Enter(const Entry& entry, const std::string& ticketNonce, int64_t keepUsedUntilMs,
                       std::function<void(Entered)> done) = 0;
    // The top `count` of a board and where the player stands; nothing when the store failed.
    virtual void Stand(const std::string& board, const std::string& player, int count,
                       std::function<void(std::optional<Standing>)> done) = 0;
    // The key that signs tickets: made at the first start, kept by the store so that every
    // node and every restart signs alike. Empty when the store cannot give one now.
    virtual std::string SigningKey() = 0;
};

}  // namespace om::server
