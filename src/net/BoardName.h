#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace om::net {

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
};

}  // namespace om::net
