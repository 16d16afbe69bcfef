/*
 * Converts board names between text and fields, and moments to UTC dates. Parse tries each mode's
 * lasting names, then its daily prefix with a date checked by IsDay; ToString builds the same
 * forms back.
 */
#include "net/BoardName.h"

#include <cstdio>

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
    // The length test comes first, so the fixed positions read after it all exist.
    if (t.size() != 10 || t[4] != '-' || t[7] != '-' || !Digits(t.substr(0, 4)) ||
        !Digits(t.substr(5, 2)) || !Digits(t.substr(8, 2)))
        return false;
    const int month = (t[5] - '0') * 10 + (t[6] - '0');
    const int day = (t[8] - '0') * 10 + (t[9] - '0');
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

std::string BoardName::DayOf(int64_t ms) {
    constexpr int64_t kDayMs = 24 * 3600 * 1000;
    // Days since 1970 to the civil date, after Howard Hinnant's civil_from_days.
    const int64_t z = (ms >= 0 ? ms : ms - (kDayMs - 1)) / kDayMs + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    // Months count from March, so 10 and 11 are January and February of the next year. For ms = 0,
    // doy is 306 and mp is 10, giving 1970-01-01.
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(y), static_cast<int>(m),
                  static_cast<int>(d));
    return text;
}

std::string BoardName::ToString() const {
    // A set day decides the form alone, and isHard is then ignored.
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
        // The second substr runs only once the prefix has matched, so its start is never past the
        // end.
        if (name.substr(0, daily.size()) == daily && IsDay(name.substr(daily.size())))
            return BoardName{mode, false, std::string(name.substr(daily.size()))};
    }
    return std::nullopt;
}

}  // namespace om::net
