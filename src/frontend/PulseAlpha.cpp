/*
 * Starts one endless back-and-forth fade at start, so later changes to the fields have no effect.
 */
#include "frontend/PulseAlpha.h"

#include "platform/scene/Engine.h"
#include "platform/ui/Text.h"

namespace om {

void PulseAlpha::Start() {
    if (auto* label = gameObject->GetComponent<Text>()) {
        tween::Fade(label, low, period).SetEase(Ease::InOutSine).SetLoops(-1, true);
    }
}

}  // namespace om
