#pragma once

#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace om {

class Button;
class Slider;
class Text;

// A volume from 0 to 100 % in steps of a tenth: a bar that takes the level where a finger
// lands on it, with a button each side for one step down and up, and the level in words.
// It says every change to whoever owns the volume; it stores nothing itself.
class VolumeBar : public Component {
  public:
    static constexpr float kStep = 0.1f;

    void Start() override;

    // Shows a level without saying it (the owner's own value, at the popup's start).
    void Show(float level);
    float Level() const { return level; }
    // A player's change: shown, then said.
    void SetLevel(float newLevel);
    void StepBy(int steps);
    // The level at that point of the screen along the bar, in steps of a tenth.
    void TapAt(float screenX);
    // "70 %".
    static std::string Percent(float level);

    Ref<Slider> bar;
    Ref<Button> barButton;
    Ref<Button> downButton;
    Ref<Button> upButton;
    Ref<Text> valueText;
    std::function<void(float)> onChange;

  private:
    float level = 1;
};

}  // namespace om
