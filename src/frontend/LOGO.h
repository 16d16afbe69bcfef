#pragma once

#include "platform/scene/Component.h"

namespace om {

class Image;

// Cycles the title logo's hue up to 360 degrees and back, without end; with reduced
// motion it keeps its own colours.
class LOGO : public Component {
  public:
    void Start() override;
    float HueShift() const { return temp; }

  private:
    Routine LogoAnim();
    Image* image = nullptr;
    float temp = 0;
    int repeat = 0;
};

}  // namespace om
