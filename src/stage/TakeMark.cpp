/*
 * Ages a ring each frame, sizes it along half a sine wave and destroys its object at 0.6 seconds.
 */
#include "stage/TakeMark.h"

#include <cmath>

#include "platform/scene/Engine.h"

namespace om {

void TakeMark::Update() {
    age += static_cast<float>(Engine::Get().DeltaTime());
    if (age >= kSeconds) {
        Engine::Get().Destroy(gameObject);
        return;
    }
    float s = baseScale * kRestScale;
    // Halfway, at 0.3 seconds, the sine is 1 and the ring is 1.25 * 1.3 = 1.625 times baseScale.
    if (!bStill)
        s *= 1.0f + kSwell * std::sin(3.14159265f * age / kSeconds);
    gameObject->localScale = glm::vec3(s, s, 0.0f);
}

std::string TakeMark::Report() const {
    return "takeMark=" + std::to_string(imageNumber);
}

}  // namespace om
