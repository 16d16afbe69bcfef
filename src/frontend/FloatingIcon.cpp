#include "frontend/FloatingIcon.h"

#include <cmath>

#include "platform/render/MathUtil.h"
#include "platform/scene/Engine.h"

namespace om {

void FloatingIcon::Start() {
    baseY = gameObject->localPosition.y;
}

void FloatingIcon::Update() {
    t += static_cast<float>(Engine::Get().DeltaTime());
    gameObject->localPosition.y = baseY + amplitude * std::sin(t * speed + phase);
    gameObject->localRotation = EulerToQuat({0, 0, sway * std::sin(t * speed * 0.7f + phase)});
}

}  // namespace om
