#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace om {

// A 2D collider for point tests: a box or a circle in the object's local units.
class Collider2D : public Cloneable<Collider2D> {
  public:
    enum class Shape { Box, Circle };
    Shape shape = Shape::Circle;
    glm::vec2 size{1.0f};  // box
    float radius = 0.5f;   // circle
    glm::vec2 offset{0.0f};

    bool OverlapPoint(glm::vec2 world) const;
};

// Casts a ray from origin along direction (a zero direction tests the point itself) and
// returns the object of the first collider hit, the topmost by drawing order; or nullptr.
GameObject* Raycast2D(glm::vec2 origin, glm::vec2 direction);

}  // namespace om
