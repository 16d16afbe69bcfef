/*
 * Narrows a camera's viewport to a centred 9:16 area, and fits again from the rectangle read at
 * the start whenever the screen size changes.
 */
#include "frontend/CameraAgent.h"

#include "platform/scene/Engine.h"

namespace om {

ViewportRect CameraAgent::Fit(ViewportRect rect, int screenWidth, int screenHeight) {
    // The screen's aspect over 9:16: 1080x2400 gives 0.45 / 0.5625 = 0.8, so height becomes 0.8
    // and y 0.1.
    float scale = (static_cast<float>(screenWidth) / static_cast<float>(screenHeight)) / 0.5625f;
    if (scale < 1.0f) {
        rect.height = scale;
        rect.y = (1.0f - scale) * 0.5f;
    } else {
        rect.width = 1.0f / scale;
        rect.x = (1.0f - 1.0f / scale) * 0.5f;
    }
    return rect;
}

void CameraAgent::Start() {
    if (!camera)
        camera = gameObject->GetComponent<Camera>();
    if (!camera)
        return;
    unfitted = camera->rect;
    Refit();
}

void CameraAgent::OnScreenSizeChanged() {
    Refit();
}

void CameraAgent::Refit() {
    if (!camera)
        return;
    Engine& e = Engine::Get();
    camera->rect = Fit(unfitted, e.ScreenWidth(), e.ScreenHeight());
}

}  // namespace om
