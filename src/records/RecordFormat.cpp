#include "records/RecordFormat.h"

#include <cstdio>

namespace om::format {

std::string Cards(int count) {
    return std::to_string(count) + "Cards";
}

std::string Combo(int count) {
    return std::to_string(count) + " COMBO";
}

std::string Time(float seconds) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(seconds));
    return buf;
}

std::string Duration(float seconds) {
    const long long t = static_cast<long long>(seconds);  // truncation toward zero
    const long long h = t / 3600, m = (t % 3600) / 60, s = (t % 3600) % 60;
    return std::to_string(h) + "h " + std::to_string(m) + "m " + std::to_string(s) + "s";
}

}  // namespace om::format
