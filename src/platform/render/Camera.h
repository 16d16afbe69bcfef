#pragma once

#include "platform/render/Color.h"
#include "platform/scene/Component.h"

namespace om {

// Normalised viewport rectangle: fractions of the screen, y counted from the bottom.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
};

// An orthographic camera; the main camera is the first active one tagged "MainCamera".
class Camera : public Component {
  public:
    float orthographicSize = 5;  // half the view height in world units
    ViewportRect rect;
    Color background = Color::Rgba8(0, 0, 0);
    std::string Report() const override;
};

}  // namespace om
