// The engine's view of the screen: its size, the main camera and the mapping between
// screen and world, and how a press and a release on the canvas become a button's click.
#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/ScreenGeometry.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace om {

GameObject* Engine::TopmostUiAt(glm::vec2 screen) const {
    GameObject* top = nullptr;
    ForEachObject([&](GameObject& o) {
        if (o.IsDestroyed() || !o.ActiveInHierarchy() || !IsUi(o) || !IsUiHitTarget(o))
            return;
        Rect r;
        if (ScreenRect(o, r) && r.Contains(screen.x, screen.y))
            top = &o;
    });
    return top;
}

namespace {
Button* ButtonOf(GameObject* o) {
    for (; o; o = o->Parent()) {
        if (auto* b = o->GetComponent<Button>())
            return b->enabled ? b : nullptr;
        if (o->GetComponent<Canvas>())
            return nullptr;
    }
    return nullptr;
}
}  // namespace

void Engine::HandleUiPointer() {
    if (pressedToken.expired())
        pressedButton = nullptr;
    // A click is a press and a release over the same button; a press and a release can
    // both come in one frame, in either order, each at its own point.
    auto press = [&] {
        Button* b = ButtonOf(TopmostUiAt(input.PointerDownPosition()));
        if (b && b->interactable) {
            b->pressed = true;
            pressedButton = b;
            pressedToken = b->gameObject->LifeToken();
        }
    };
    auto release = [&] {
        if (!pressedButton)
            return;
        auto* pressed = static_cast<Button*>(pressedButton);
        pressed->pressed = false;
        pressedButton = nullptr;
        Button* b = ButtonOf(TopmostUiAt(input.PointerUpPosition()));
        if (b == pressed && b->interactable && b->gameObject->ActiveInHierarchy()) {
            ActingScope acting(b->gameObject);
            b->Click();
        }
    };
    bool down = input.PointerDown(), up = input.PointerUp();
    if (up && !input.PointerUpAfterDown())
        release();
    if (down)
        press();
    if (up && input.PointerUpAfterDown())
        release();
}

void Engine::SetScreenSize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == screenWidth && height == screenHeight)
        return;
    if (feed && !bApplyingFeed)
        return;
    NotifyObservers([&](EngineObserver& o) { o.OnScreenSize(width, height); });
    screenWidth = width;
    screenHeight = height;
    std::vector<Component*> list;
    CollectComponents(list, true);
    for (Component* c : list) {
        if (c->started && c->enabled && !c->gameObject->IsDestroyed()) {
            ActingScope acting(c->gameObject);
            c->OnScreenSizeChanged();
        }
    }
}

Camera* Engine::MainCamera() const {
    // Screen mapping asks for the camera many times a frame; walk the scene only when the
    // one found before was destroyed or switched off.
    if (mainCamera && !mainCameraToken.expired() && !mainCamera->gameObject->IsDestroyed() &&
        mainCamera->gameObject->ActiveInHierarchy()) {
        return mainCamera;
    }
    Camera* found = nullptr;
    Camera* any = nullptr;
    ForEachObject([&](GameObject& o) {
        if (o.IsDestroyed() || !o.ActiveInHierarchy())
            return;
        if (auto* cam = o.GetComponent<Camera>()) {
            if (!any)
                any = cam;
            if (!found && o.tag == "MainCamera")
                found = cam;
        }
    });
    mainCamera = found ? found : any;
    mainCameraToken = mainCamera ? mainCamera->gameObject->LifeToken() : std::weak_ptr<void>();
    return mainCamera;
}

Rect Engine::ViewportPixels() const {
    ViewportRect v;
    if (Camera* cam = MainCamera())
        v = cam->rect;
    float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    return Rect{v.x * w, (1.0f - v.y - v.height) * h, v.width * w, v.height * h};
}

glm::vec3 Engine::ScreenToWorld(glm::vec2 screen) const {
    Camera* cam = MainCamera();
    float half = cam ? cam->orthographicSize : 5.0f;
    glm::vec3 centre = cam ? cam->gameObject->WorldPosition() : glm::vec3(0.0f);
    Rect vp = ViewportPixels();
    float halfW = half * vp.w / vp.h;
    float nx = (screen.x - vp.x) / vp.w;
    float ny = (screen.y - vp.y) / vp.h;
    return {centre.x + (nx - 0.5f) * 2.0f * halfW, centre.y + (0.5f - ny) * 2.0f * half, 0.0f};
}

glm::vec2 Engine::WorldToScreen(glm::vec3 world) const {
    Camera* cam = MainCamera();
    float half = cam ? cam->orthographicSize : 5.0f;
    glm::vec3 centre = cam ? cam->gameObject->WorldPosition() : glm::vec3(0.0f);
    Rect vp = ViewportPixels();
    float halfW = half * vp.w / vp.h;
    float nx = (world.x - centre.x) / (2.0f * halfW) + 0.5f;
    float ny = 0.5f - (world.y - centre.y) / (2.0f * half);
    return {vp.x + nx * vp.w, vp.y + ny * vp.h};
}

}  // namespace om
