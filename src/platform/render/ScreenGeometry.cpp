/*
 * Works out where an object lies on the screen and whether a player could touch it there. A quad
 * is chosen from the object's components and projected, its bounding box gives the centre, and
 * PlayerTouchPoint then runs its checks in turn: active, placed, on screen, visible, not under UI,
 * not under another collider. The first check that fails supplies the reason.
 */
#include "platform/render/ScreenGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/automation/Automation.h"
#include "platform/input/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace om {

// The walk starts at the object itself, so the canvas counts as UI as well.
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
    // The first component that fits decides: a rectangle wins over a sprite, and a sprite over a
    // collider. A sprite renderer with an empty sprite falls through to the collider.
    if (auto* rt = object.GetComponent<RectTransform>()) {
        half = rt->size * 0.5f;
    } else if (auto* sr = object.GetComponent<SpriteRenderer>(); sr && !sr->sprite.Empty()) {
        // A source 200 pixels wide at 100 pixels per unit is 2 units wide, so half is 1.
        half =
            glm::vec2(sr->sprite.source.w, sr->sprite.source.h) / sr->sprite.pixelsPerUnit * 0.5f;
    } else if (auto* col = object.GetComponent<Collider2D>()) {
        half = col->shape == Collider2D::Shape::Circle ? glm::vec2(col->radius) : col->size * 0.5f;
        centre = col->offset;
    } else {
        return false;
    }
    // Top-left, top-right, bottom-right, bottom-left, with y up in local units; the object's own
    // rotation may turn them on screen.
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
    // All four corners are needed, since under rotation any of them can be the outermost. For a
    // turned object the box is larger than what is drawn.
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

bool IsUiHitTarget(const GameObject& object) {
    if (auto* image = object.GetComponent<Image>(); image && image->enabled && image->raycastTarget)
        return true;
    auto* text = object.GetComponent<Text>();
    return text && text->enabled && text->raycastTarget;
}

namespace {

// An object counts as within itself.
bool IsWithin(const GameObject* object, const GameObject& ancestor) {
    for (; object; object = object->Parent()) {
        if (object == &ancestor)
            return true;
    }
    return false;
}

// Does the object or anything under it draw something a player can see?
bool Shows(const GameObject& object) {
    // Looking at the object's own flag is enough: the caller has checked the whole chain above the
    // first object, and the recursion checks each level below it.
    if (object.IsDestroyed() || !object.ActiveSelf())
        return false;
    if (auto* image = object.GetComponent<Image>(); image && image->enabled && image->color.a > 0)
        return true;
    if (auto* text = object.GetComponent<Text>();
        text && text->enabled && text->color.a > 0 && !text->PlainText().empty()) {
        return true;
    }
    if (auto* sprite = object.GetComponent<SpriteRenderer>();
        sprite && sprite->enabled && sprite->color.a > 0 && !sprite->sprite.Empty()) {
        return true;
    }
    // A slider counts as visible by being enabled, without a look at colour or size.
    if (auto* slider = object.GetComponent<Slider>(); slider && slider->enabled)
        return true;
    for (const auto& child : object.Children()) {
        if (Shows(*child))
            return true;
    }
    return false;
}

// The topmost UI hit target at the point that is drawn above the object and is not part
// of it; for a world object, any, since the UI is drawn over the world.
const GameObject* UiCoverAt(const Engine& engine, const GameObject& object, glm::vec2 point) {
    bool ui = IsUi(object);
    // The order of ForEachObject is taken as the drawing order. For a UI object only those visited
    // after it can cover it; for a world object every one can, hence the start value.
    bool above = !ui;
    const GameObject* cover = nullptr;
    engine.ForEachObject([&](GameObject& o) {
        if (&o == &object)
            above = true;
        // The object's own children are passed over, so a button's label doesn't count as covering
        // the button.
        if (!above || o.IsDestroyed() || !o.ActiveInHierarchy() || IsWithin(&o, object))
            return;
        Rect r;
        // Later hits overwrite earlier ones, which leaves the topmost.
        if (IsUiHitTarget(o) && IsUi(o) && ScreenRect(o, r) && r.Contains(point.x, point.y))
            cover = &o;
    });
    return cover;
}

// Returns false in every case so that a check can refuse and leave in one statement; why may be
// null.
bool Refuse(std::string* why, const std::string& reason) {
    if (why)
        *why = reason;
    return false;
}

}  // namespace

bool PlayerTouchPoint(const GameObject& object, glm::vec2& point, std::string* why) {
    if (object.IsDestroyed() || !object.ActiveInHierarchy())
        return Refuse(why, "is not active");
    Rect r;
    if (!ScreenRect(object, r))
        return Refuse(why, "has no place on the screen");
    point = {r.x + r.w / 2, r.y + r.h / 2};
    Engine& engine = Engine::Get();
    Rect view = engine.ViewportPixels();
    // The viewport may reach past the window, so the allowed area is the overlap of the two.
    float x0 = std::max(view.x, 0.0f), y0 = std::max(view.y, 0.0f);
    float x1 = std::min(view.x + view.w, static_cast<float>(engine.ScreenWidth()));
    float y1 = std::min(view.y + view.h, static_cast<float>(engine.ScreenHeight()));
    std::string centre = "(centre " + std::to_string(std::lround(point.x)) + "," +
                         std::to_string(std::lround(point.y)) + ")";
    // The far edges are excluded: with x1 = 800 a centre at 799.5 passes and one at 800 is
    // refused.
    if (point.x < x0 || point.y < y0 || point.x >= x1 || point.y >= y1)
        return Refuse(why, "is off the screen " + centre);
    // Something less than half a pixel wide or high is treated as hidden, even when its colours
    // would show.
    if (r.w < 0.5f || r.h < 0.5f || !Shows(object))
        return Refuse(why, "is hidden " + centre);
    if (const GameObject* cover = UiCoverAt(engine, object, point))
        return Refuse(why, "is covered by " + Automation::PathOf(*cover) + " " + centre);
    // This runs after the UI check, and only for world objects that have a collider themselves. A
    // hit on the object or on one of its descendants is accepted.
    if (!IsUi(object) && object.GetComponent<Collider2D>()) {
        glm::vec3 world = engine.ScreenToWorld(point);
        GameObject* top = Raycast2D({world.x, world.y}, {0.0f, 0.0f});
        if (top && !IsWithin(top, object))
            return Refuse(why, "is covered by " + Automation::PathOf(*top) + " " + centre);
    }
    return true;
}

}  // namespace om
