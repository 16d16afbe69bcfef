#pragma once

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace om {

// Fits a camera's viewport to 9:16 once, with bars above and below on taller screens and
// at the sides on wider ones.
class CameraAgent : public Component {
  public:
    void Start() override;
    std::vector<RequiredRef> RequiredRefs() const override { return {{"camera", camera}}; }
    Ref<Camera> camera;

    // The fitted rectangle for a screen, from the camera's current one.
    static ViewportRect Fit(ViewportRect current, int screenWidth, int screenHeight);
};

}  // namespace om
