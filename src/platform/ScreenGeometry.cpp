/*
 * Measures where an object appears on screen, as four projected corners or as the upright box
 * around them. ScreenRect builds on ScreenQuad, which takes a half-size in the object's own units
 * and passes each corner through UiToWorld and then the engine's screen mapping. No state is kept
 * between calls.
 */
#include "platform/ScreenGeometry.h"

#include <algorithm>

#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/RectTransform.h"
#include "platform/SpriteRenderer.h"

namespace om {

// The walk starts at the object itself, so a canvas counts as UI too.
bool IsUi(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        if (o->GetComponent<Canvas>())
            return true;
    }
    return false;
}

glm::vec3 UiToWorld(const GameObject& object, glm::vec2 local) {
    return glm::vec3(object.WorldMatrix() * glm::vec4(local, 0.0f, 1.0f));
}

bool ScreenQuad(const GameObject& object, std::array<glm::vec2, 4>& corners) {
    glm::vec2 half;
    glm::vec2 centre{0.0f};
    // The first match wins: a RectTransform hides a sprite, and a sprite with an empty image falls
    // through to the collider.
    if (auto* rt = object.GetComponent<RectTransform>()) {
        half = rt->size * 0.5f;
    } else if (auto* sr = object.GetComponent<SpriteRenderer>(); sr && !sr->sprite.Empty()) {
        // A 200x100 pixel source at 100 pixels per unit gives a half-size of 1 x 0.5.
        half =
            glm::vec2(sr->sprite.source.w, sr->sprite.source.h) / sr->sprite.pixelsPerUnit * 0.5f;
    } else if (auto* col = object.GetComponent<Collider2D>()) {
        half = col->shape == Collider2D::Shape::Circle ? glm::vec2(col->radius) : col->size * 0.5f;
        centre = col->offset;
    } else {
        return false;
    }
    const glm::vec2 local[4] = {centre + glm::vec2(-half.x, half.y), centre + half,
                                centre + glm::vec2(half.x, -half.y), centre - half};
    Engine& engine = Engine::Get();
    for (int i = 0; i < 4; ++i)
        corners[i] = engine.WorldToScreen(UiToWorld(object, local[i]));
    return true;
}

bool ScreenRect(const GameObject& object, Rect& rect) {
    std::array<glm::vec2, 4> c;
    if (!ScreenQuad(object, c))
        return false;
    // Rotation can make any corner the outermost one, so all four are compared.
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const auto& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    rect = Rect{minX, minY, maxX - minX, maxY - minY};
    return true;
}

}  // namespace om
