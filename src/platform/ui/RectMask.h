#pragma once

#include "platform/scene/Component.h"

namespace om {

// Clips everything its object's children draw to the object's own rectangle (on screen, the
// rectangle's axis-aligned bounds), so text that slides in from outside a box shows only
// inside it.
class RectMask : public Cloneable<RectMask> {};

}  // namespace om
