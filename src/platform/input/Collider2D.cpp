/*
 * Tests points against box and circle colliders, and casts a ray by asking for the topmost
 * collider at one sample point after another.
 */
#include "platform/input/Collider2D.h"

#include <cmath>

#include "platform/render/MathUtil.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"

namespace om {

bool Collider2D::OverlapPoint(glm::vec2 world) const {
    // The point goes into the object's local space, so size, radius and offset follow its scale
    // and rotation.
    glm::vec4 local = SafeInverse(gameObject->WorldMatrix()) * glm::vec4(world, 0.0f, 1.0f);
    glm::vec2 p = glm::vec2(local) - offset;
    if (shape == Shape::Circle)
        return glm::dot(p, p) <= radius * radius;
    return std::abs(p.x) <= size.x * 0.5f && std::abs(p.y) <= size.y * 0.5f;
}

namespace {
// The collider drawn on top at a point: highest sorting order, then latest in hierarchy.
GameObject* TopmostAt(Engine& engine, glm::vec2 point) {
    GameObject* best = nullptr;
    int bestOrder = 0;
    engine.ForEachObject([&](GameObject& o) {
        if (o.IsDestroyed() || !o.ActiveInHierarchy())
            return;
        auto* col = o.GetComponent<Collider2D>();
        if (!col || !col->enabled || !col->OverlapPoint(point))
            return;
        auto* sr = o.GetComponent<SpriteRenderer>();
        int order = sr ? sr->sortingOrder : 0;
        // With >= an equal order goes to the object visited later.
        if (!best || order >= bestOrder) {
            best = &o;
            bestOrder = order;
        }
    });
    return best;
}
}  // namespace

GameObject* Raycast2D(glm::vec2 origin, glm::vec2 direction) {
    Engine& engine = Engine::Get();
    float len = glm::length(direction);
    if (len < 1e-6f)
        return TopmostAt(engine, origin);
    // Samples lie 0.02 world units apart, the first at the origin and the last of the 2000 at
    // 39.98 units; beyond that nothing is hit.
    glm::vec2 step = direction / len * 0.02f;
    glm::vec2 p = origin;
    for (int i = 0; i < 2000; ++i, p += step) {
        if (GameObject* hit = TopmostAt(engine, p))
            return hit;
    }
    return nullptr;
}

}  // namespace om
