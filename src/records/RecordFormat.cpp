#include "records/RecordFormat.h"

#include <cmath>
#include <cstdio>

#include "platform/text/Tr.h"

namespace om::format {

std::string Cards(int count) {
    return TrPlural("{0}Cards", "{0}Cards", count, {Numbers().Integer(count)});
}

std::string Combo(int count) {
    return TrFormat("{0} COMBO", {Numbers().Integer(count)});
}

std::string Time(float seconds) {
    return Numbers().Fixed(static_cast<double>(seconds), 1);
}

std::string Count(int count) {
    return Numbers().Integer(count);
}

bool IsPlayTime(float seconds) {
    return std::isfinite(seconds) && seconds >= 0.0f;
}

std::string Duration(float seconds) {
    // Converting a float beyond the range of the integer is undefined, so a damaged store's
    // huge value is capped first; 1e15 s is far past any real total.
    constexpr double kMaxSeconds = 1e15;
    const double clean = IsPlayTime(seconds) ? std::fmin(seconds, kMaxSeconds) : 0.0;
    const long long t = static_cast<long long>(clean);  // truncation toward zero
    const long long h = t / 3600, m = (t % 3600) / 60, s = (t % 3600) % 60;
    const NumberFormat& numbers = Numbers();
    return TrFormat("{0}h {1}m {2}s", {numbers.Integer(h), numbers.Integer(m), numbers.Integer(s)});
}

}  // namespace om::format
