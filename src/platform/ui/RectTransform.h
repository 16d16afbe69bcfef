#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace om {

// The size of a UI element in canvas units. Its anchored position is the object's local
// x and y relative to the parent's centre; the element is centred on that point.
class RectTransform : public Cloneable<RectTransform> {
  public:
    RectTransform() = default;
    explicit RectTransform(glm::vec2 sz) : size(sz) {}
    glm::vec2 size{100.0f};
};

// Root of a UI tree. The canvas is 1080 x 1920 reference units centred on world (0, 0)
// and drawn over the world in hierarchy order.
class Canvas : public Component {
  public:
    static constexpr float kWidth = 1080;
    static constexpr float kHeight = 1920;
    static constexpr float kUnitsPerWorld = 192;  // 1920 units over the 10-unit camera
};

}  // namespace om
