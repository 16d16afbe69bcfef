#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace om {

class Slider;

// A bar that fills over a fixed 4 seconds of game time, then hides itself and lets the
// title screen accept the touch that leads to the menu.
class LoadingBar : public Component {
  public:
    void Start() override;
    void Update() override;
    bool Animating() const override { return !isEnded; }
    std::vector<RequiredRef> RequiredRefs() const override { return {{"imageFill", imageFill}}; }

    void ResetLoading();
    void CheckLoading();
    void EndLoading();
    void SetFillAmount(float value);

    Ref<Slider> imageFill;
    bool IsEnded() const { return isEnded; }

  private:
    const float timeLoading = 4;
    float timeCurrent = 0;
    float timeStart = 0;
    bool isEnded = true;
};

}  // namespace om
