#pragma once

#include "platform/scene/Component.h"

namespace om {

// Makes a label breathe: its alpha fades to a low value and back without end, from the
// moment it is first shown.
class PulseAlpha : public Component {
  public:
    void Start() override;
    float low = 0.25f;
    float period = 0.8f;
};

}  // namespace om
