#pragma once

#include <string>

namespace om {

class Engine;

// What a screen reader says of the screen: the texts the topmost shown Announced object
// holds, in the order they are drawn, a row's caption with its value ("Wins: 12"), then its
// buttons ("Buttons: Classic, Combo, Multi"). Objects wholly off the screen (a panel parked
// until it slides in) are left out, and a button's labels name it. Empty when nothing
// Announced is shown.
class ScreenSummary {
  public:
    static std::string Of(const Engine& engine);
};

}  // namespace om
