/*
 * Paints the generated textures and builds the camera and background canvas that the scenes share.
 * RegisterTextures gives the asset store one painting function per name, and sprites made by
 * WholeTexture refer to a texture by that name alone. A name must therefore match its registration
 * exactly, and registering belongs before the first scene that uses it.
 */
#include "scenes/Style.h"

#include <algorithm>
#include <cmath>

#include "frontend/CameraAgent.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

namespace om::style {

namespace {
// Red goes into the lowest byte and alpha into the highest. Channels are clamped and then rounded:
// 0.84 gives 214.
uint32_t Pack(float r, float g, float b, float a) {
    auto c = [](float v) {
        return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return c(r) | (c(g) << 8) | (c(b) << 16) | (c(a) << 24);
}

// Does not clamp t, so callers keep it within 0 and 1. The result is opaque whatever the alpha of
// a and b.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// A vertical gradient with soft light spots, stretched over the canvas. It is smooth enough to
// be painted at a quarter of the canvas's 1080 x 1920 units a side: the spots are placed on a
// 270 x 480 grid, whatever size it is painted at.
void Gradient(Engine& engine, const std::string& name, Color top, Color bottom, Color glow) {
    // The painter captures by value, so it stays valid after this function has returned.
    engine.GetAssets().RegisterGenerated(
        name, kBackgroundWidth, kBackgroundHeight, [=](int px, int py) {
            // Samples at pixel centres: at 135 pixels across, one pixel spans two grid cells, so
            // px 0 gives 0.5 and px 134 gives 268.5.
            const float x = (px + 0.5f) * 270.0f / kBackgroundWidth - 0.5f;
            const float y = (py + 0.5f) * 480.0f / kBackgroundHeight - 0.5f;
            float t = std::clamp(y / 479.0f, 0.0f, 1.0f);
            Color c = Mix(top, bottom, t);
            // Strength is 0.35 in the middle, about 0.26 at half the radius and 0 from the radius
            // outwards; without the max it would turn negative there and darken the picture.
            auto spot = [&](float cx, float cy, float r) {
                float dx = (x - cx) / r, dy = (y - cy) / r;
                return std::max(0.0f, 1.0f - (dx * dx + dy * dy)) * 0.35f;
            };
            // Three full spots would add up to 1.05, so the sum is capped to keep Mix from
            // overshooting the glow colour.
            float s = spot(40, 80, 170) + spot(240, 300, 190) + spot(90, 440, 150);
            c = Mix(c, glow, std::min(1.0f, s));
            return Pack(c.r, c.g, c.b, 1);
        });
}
}  // namespace

void RegisterTextures(Engine& engine) {
    Gradient(engine, "gen:bg_title", Color::Rgba8(92, 32, 190), Color::Rgba8(255, 94, 140),
             Color::Rgba8(255, 200, 120));
    Gradient(engine, "gen:bg_table", Color::Rgba8(30, 150, 140), Color::Rgba8(22, 86, 120),
             Color::Rgba8(120, 230, 200));
    Gradient(engine, "gen:bg_menu", Color::Rgba8(70, 40, 170), Color::Rgba8(40, 140, 220),
             Color::Rgba8(160, 120, 255));
    // A soft ring, for hint markers.
    engine.GetAssets().RegisterGenerated("gen:ring", 128, 128, [](int x, int y) {
        // 63.5 is the middle of 128 pixels. The ring is strongest 54 pixels out and fades to
        // nothing at 46 and 62, so it ends before the texture's edge.
        float dx = x - 63.5f, dy = y - 63.5f;
        float d = std::sqrt(dx * dx + dy * dy);
        float a = std::clamp(1.0f - std::abs(d - 54.0f) / 8.0f, 0.0f, 1.0f);
        return Pack(1.0f, 0.84f, 0.1f, a);
    });
    // A white dot with a soft edge, tinted by whoever draws it (the lock's ring).
    engine.GetAssets().RegisterGenerated("gen:dot", 32, 32, [](int x, int y) {
        float dx = x - 15.5f, dy = y - 15.5f;
        // Opaque up to 13.5 pixels from the middle and clear from 14.5, which leaves a clear
        // border.
        float a = std::clamp(14.5f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
        return Pack(1.0f, 1.0f, 1.0f, a);
    });
}

Sprite WholeTexture(const std::string& texture, float w, float h, float pixelsPerUnit) {
    return Sprite{texture, Rect{0, 0, w, h}, pixelsPerUnit};
}

GameObject* MainCamera(Engine& engine) {
    GameObject* cam = engine.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    camera->background = Color::Rgba8(12, 8, 28);
    cam->AddComponent<CameraAgent>()->camera = camera;
    return cam;
}

GameObject* CanvasWithBackground(const std::string& background) {
    GameObject* canvas = ui::Canvas("Canvas");
    GameObject* bg =
        ui::Panel(canvas, "Background",
                  {.size = ui::kCanvasSize,
                   .sprite = WholeTexture(background, kBackgroundWidth, kBackgroundHeight),
                   .raycastTarget = false});
    // Lets the picture stretch to the full canvas size instead of holding to its own proportions.
    bg->GetComponent<Image>()->preserveAspect = false;
    return canvas;
}

}  // namespace om::style
