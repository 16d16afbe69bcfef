#pragma once

#include <string>

namespace om::format {

// 12 -> "12Cards"
std::string Cards(int count);
// 7 -> "7 COMBO"
std::string Combo(int count);
// Seconds with one digit after the point, rounded: 83.44 -> "83.4".
std::string Time(float seconds);
// Whole seconds as hours, minutes and seconds: 3725.9 -> "1h 2m 5s".
std::string Duration(float seconds);

}  // namespace om::format
