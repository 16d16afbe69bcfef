#include "net/BoardName.h"

namespace om::net {

namespace {
bool Digits(std::string_view s) {
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
    }
    return !s.empty();
}
}  // namespace

std::string_view BoardName::ModeWord(Mode mode) {
    return mode == Mode::Classic ? "classic" : "combo";
}

bool BoardName::IsDay(std::string_view t) {
    if (t.size() != 10 || t[4] != '-' || t[7] != '-' || !Digits(t.substr(0, 4)) ||
        !Digits(t.substr(5, 2)) || !Digits(t.substr(8, 2)))
        return false;
    const int month = (t[5] - '0') * 10 + (t[6] - '0');
    const int day = (t[8] - '0') * 10 + (t[9] - '0');
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

std::string BoardName::ToString() const {
    if (!day.empty())
        return "daily-" + std::string(ModeWord(mode)) + "-" + day;
    return std::string(ModeWord(mode)) + (isHard ? "-hard" : "-normal");
}

std::optional<BoardName> BoardName::Parse(std::string_view name) {
    for (Mode mode : {Mode::Classic, Mode::Combo}) {
        const std::string word(ModeWord(mode));
        for (bool hard : {false, true}) {
            if (name == word + (hard ? "-hard" : "-normal"))
                return BoardName{mode, hard, {}};
        }
        const std::string daily = "daily-" + word + "-";
        if (name.substr(0, daily.size()) == daily && IsDay(name.substr(daily.size())))
            return BoardName{mode, false, std::string(name.substr(daily.size()))};
    }
    return std::nullopt;
}

}  // namespace om::net
