#pragma once

#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace om {

// Fits a camera's viewport to 9:16, with bars above and below on taller screens and at the
// sides on wider ones: when it starts, and again whenever the screen changes its size.
class CameraAgent : public Component {
  public:
    void Start() override;
    void OnScreenSizeChanged() override;
    std::vector<RequiredRef> RequiredRefs() const override { return {{"camera", camera}}; }
    Ref<Camera> camera;

    // The fitted rectangle for a screen, from the camera's current one.
    static ViewportRect Fit(ViewportRect current, int screenWidth, int screenHeight);

  private:
    void Refit();
    // The camera's rectangle before the first fit. Every fit starts from it: a fit keeps
    // two of the four values, which an earlier fit for another shape may have changed.
    ViewportRect unfitted;
};

}  // namespace om
