#pragma once

#include "platform/scene/Component.h"

namespace om {

// A gentle bob and sway for decorations, so the title screen never stands still; with
// reduced motion they rest where they were placed.
class FloatingIcon : public Component {
  public:
    void Start() override;
    void Update() override;
    bool Animating() const override;
    float amplitude = 18;  // local units
    float speed = 1.0f;    // cycles per second times 2 pi
    float sway = 8;        // degrees
    float phase = 0;

  private:
    float baseY = 0;
    float t = 0;
};

}  // namespace om
