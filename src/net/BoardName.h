#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace om::net {

// The world boards' own WebSocket on the game server, beside the game's at "/": a client keeps
// it open beside a room's connection, and sends its scores with their replays on it.
inline constexpr const char* kBoardsPath = "/boards";

// The world boards' names: "classic-normal", "classic-hard", "combo-normal", "combo-hard",
// and each day's "daily-classic-YYYY-MM-DD" and "daily-combo-YYYY-MM-DD" (both at NORMAL).
struct BoardName {
    enum class Mode { Classic, Combo };
    Mode mode = Mode::Classic;
    bool isHard = false;  // the level: NORMAL or HARD
    std::string day;      // a day's board: its date in UTC; empty for the lasting boards

    // Less is better on a Classic board (a time), more on a Combo board (cards).
    bool LowerIsBetter() const { return mode == Mode::Classic; }
    std::string ToString() const;
    // Nothing for a name that is not one of the boards'.
    static std::optional<BoardName> Parse(std::string_view name);
    // "classic" or "combo".
    static std::string_view ModeWord(Mode mode);
    // Whether text is a date the way a day's board writes it.
    static bool IsDay(std::string_view text);
    // The day of a moment in UTC, as a day's board writes it.
    static std::string DayOf(int64_t msSince1970);
};

}  // namespace om::net
