#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>

#include "platform/render/Color.h"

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
// Does a touch on this UI object stop there (an enabled image or label that is a raycast
// target)? Whether it is active is the caller's to check.
bool IsUiHitTarget(const GameObject& object);
// The centre of the object on the screen, where a player would touch it, when a player
// could: it is active, its centre lies inside the drawn part of the screen, something of
// it shows, and no UI hit target drawn above it (nor, for a world object, a collider on
// top of it) takes the touch first. Otherwise false, and why in one line.
bool PlayerTouchPoint(const GameObject& object, glm::vec2& point, std::string* why);

}  // namespace om
