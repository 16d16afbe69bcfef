#pragma once

#include <string>

namespace om::format {

// 12 -> "12Cards"
std::string Cards(int count);
// 7 -> "7 COMBO"
std::string Combo(int count);
// Seconds with one digit after the player's decimal separator, rounded: 83.44 -> "83.4"
// (or "83,4").
std::string Time(float seconds);
// A stored count as a plain decimal integer: 1234 -> "1234".
std::string Count(int count);
// Whole seconds as hours, minutes and seconds, the hours not wrapped at 24:
// 3725.9 -> "1h 2m 5s". A value that is no play time (negative, not a number, infinite)
// reads as 0 seconds; see IsPlayTime.
std::string Duration(float seconds);
// Whether a stored value can be a play time: finite and not negative.
bool IsPlayTime(float seconds);

}  // namespace om::format
