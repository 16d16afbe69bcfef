#pragma once

#include <string>
#include <vector>

#include "platform/render/Color.h"
#include "platform/scene/Ref.h"
#include "stage/StageController.h"

namespace om {

class Slider;
class Text;

// The Combo scene: the player alone against a countdown that every take fills again. The
// deck starts over after its last card, so only the countdown ends the game.
class ComboStageController : public StageController {
  public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void BuildStage() override;
    void ImageTouch() override;
    std::vector<RequiredRef> RequiredRefs() const override;
    std::string Report() const override;

    // The full countdown of the current level, and the time left with it.
    void SetCountTime();

    // As time runs low the bar and its label change colour: below kLowSeconds, and again
    // in the last second.
    static constexpr float kLowSeconds = 2;
    static constexpr float kLastSecond = 1;
    enum class Urgency { Calm, Low, LastSecond };
    static Urgency UrgencyOf(float secondsLeft);
    static Color BarColor(Urgency urgency);
    static Color LabelColor(Urgency urgency);

    float CountTime() const { return countTime; }
    float CountTimeFix() const { return countTimeFix; }

    Ref<Slider> countTimeBar;
    Ref<Text> countTimeText;

  private:
    void RefillCountdown();
    void ShowCountTime();

    float countTime = 0;
    float countTimeFix = 0;
    // Raised in the frame in which the countdown is first seen below zero; from then on the
    // stage only waits for the result screen.
    bool bTimeUp = false;
};

}  // namespace om
