#pragma once

#include "platform/ui/RectTransform.h"

namespace om {

// Where the menu's sliding parts rest, in canvas units: the layout parks them at their
// first place and the menu moves them between the two. The mode panel leaves by a whole
// canvas width to the left; the level panel waits just past the right edge; the back
// button hangs above the top edge, inside its holder, until the level panel is in.
struct MenuSlides {
    static constexpr float kSeconds = 0.7f;
    static constexpr float kModePanelInX = 0;
    static constexpr float kModePanelOutX = -Canvas::kWidth;
    static constexpr float kLevelPanelInX = 0;
    static constexpr float kLevelPanelOutX = Canvas::kWidth + 16;
    static constexpr float kBackButtonInY = -175;
    static constexpr float kBackButtonOutY = 335;
    // The guide text comes in from the left, to the centre of its band.
    static constexpr float kGuideTextStartX = -1216;
    static constexpr float kGuideTextInX = 0;
};

}  // namespace om
