#pragma once

#include <array>
#include <glm/glm.hpp>

#include "platform/Color.h"

namespace om {

class GameObject;

// The four corners, in screen pixels, of what an object draws or receives touches on:
// its UI rectangle, its sprite or its collider. False when it has none of them.
bool ScreenQuad(const GameObject& object, std::array<glm::vec2, 4>& corners);
// The bounding rectangle of ScreenQuad.
bool ScreenRect(const GameObject& object, Rect& rect);
// Is this object under a canvas (drawn and hit as UI)?
bool IsUi(const GameObject& object);
// Canvas units to world for a UI object's point.
glm::vec3 UiToWorld(const GameObject& object, glm::vec2 local);

}  // namespace om
