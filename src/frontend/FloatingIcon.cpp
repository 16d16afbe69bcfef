/*
 * Moves its object along a sine around the height it had at Start while rolling it more slowly, or
 * rests it there under reduced motion.
 */
#include "frontend/FloatingIcon.h"

#include <cmath>

#include "core/PlayerSettings.h"
#include "platform/render/MathUtil.h"
#include "platform/scene/Engine.h"

namespace om {

void FloatingIcon::Start() {
    baseY = gameObject->localPosition.y;
}

bool FloatingIcon::Animating() const {
    return !PlayerSettings::Current().ReducedMotion();
}

void FloatingIcon::Update() {
    if (PlayerSettings::Current().ReducedMotion()) {
        gameObject->localPosition.y = baseY;
        gameObject->localRotation = EulerToQuat({0, 0, 0});
        return;
    }
    // Not advanced while motion is reduced, so the bob later resumes from where it stopped.
    t += static_cast<float>(Engine::Get().DeltaTime());
    gameObject->localPosition.y = baseY + amplitude * std::sin(t * speed + phase);
    gameObject->localRotation = EulerToQuat({0, 0, sway * std::sin(t * speed * 0.7f + phase)});
}

}  // namespace om
