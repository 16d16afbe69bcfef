/*
 * Runs an endless coroutine that sweeps the image's hue shift up and down, checking the
 * reduced-motion setting on each pass.
 */
#include "frontend/LOGO.h"

#include "core/PlayerSettings.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Image.h"

namespace om {

void LOGO::Start() {
    image = gameObject->GetComponent<Image>();
    StartCoroutine("LogoAnim", LogoAnim());
}

Routine LOGO::LogoAnim() {
    for (;;) {
        if (PlayerSettings::Current().ReducedMotion()) {
            // Reduced motion: the logo keeps its own colours, looked at again now and then.
            temp = 0;
            repeat = 0;
            if (image)
                image->SetFloat("_HsvShift", 0);
            co_await WaitSeconds{0.25};
            continue;
        }
        // 100 degrees a second at any frame rate: about 3.6 seconds each way.
        float step = 100.0f * static_cast<float>(Engine::Get().DeltaTime());
        // repeat holds the direction, 1 for down; temp may pass either end by a step before it
        // turns.
        if (temp >= 360)
            repeat = 1;
        if (temp <= 0) {
            repeat = 0;
            temp += step;
        } else if (repeat == 1) {
            temp -= step;
        } else {
            temp += step;
        }
        if (image)
            image->SetFloat("_HsvShift", temp);
        co_await NextFrame{};
    }
}

}  // namespace om
