#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "core/GameOutcome.h"

namespace om {

class Recording;

// One line of a world board, and where a board stands as the server last told it.
struct WorldEntry {
    int64_t rank = 0;
    std::string name;
    int64_t score = 0;  // milliseconds of play (Classic) or cards taken (Combo)
};
struct WorldStanding {
    bool isKnown = false;  // an answer came
    int64_t count = 0;     // players on the board
    std::vector<WorldEntry> top;
    int64_t rank = 0;  // this player's; 0 when not on the board
    int64_t score = 0;
};

// The day's challenge as the menu shows it: a Classic and a Combo game at NORMAL, the same
// deal for every player that day.
struct DailyState {
    bool isKnown = false;  // the server told this run the day's deals
    std::string day;       // UTC, "2026-11-02"
    struct Board {
        GameMode mode = GameMode::CLASSIC;
        bool isPlayed = false;  // the day's counted game has begun already
        WorldStanding standing;
    };
    Board classic;
    Board combo;
};

// How the game reaches the world boards, whose client lives above the core (it talks to the
// server). The client registers itself; without one (no server, a test, a replay) every
// answer says there is nothing.
class WorldBoardsPort {
  public:
    virtual ~WorldBoardsPort() = default;

    // The server answers now.
    virtual bool IsOnline() const = 0;
    // The seed of the next game of that mode and level, handed out by the server before the
    // game so that nobody picks their own deal; nothing when the client holds none for it.
    virtual std::optional<uint64_t> TakeSeed(GameMode mode, GameLevel level) = 0;
    // The day's deal of that mode, and whether this game is the day's counted one (the first
    // begun); nothing while the day's deals are unknown.
    virtual std::optional<uint64_t> StartDaily(GameMode mode, bool* isCounted) = 0;
    // A finished game: a game dealt from a ticket goes to the server with its recording.
    virtual void GameRecorded(const Recording& game, const GameOutcome& outcome) = 0;

    // A world board's standing ("classic-hard", ...), asked for when first read.
    virtual WorldStanding Board(const std::string& board) = 0;
    virtual DailyState Daily() const = 0;
    // Scores waiting to be sent (made while the server could not be reached).
    virtual int WaitingScores() const = 0;

    // The registered client, or nullptr.
    static WorldBoardsPort* Current() { return current; }
    static void SetCurrent(WorldBoardsPort* port) { current = port; }

    // The board of a mode and level: "classic-hard"; empty for a mode or level without one.
    static std::string BoardOf(GameMode mode, GameLevel level);
    // A score as a player reads it: "61.2 s" on a Classic board, "31 COMBO" on a Combo one.
    static std::string ScoreText(const std::string& board, int64_t score);

  private:
    static inline WorldBoardsPort* current = nullptr;
};

}  // namespace om
