/*
 * Evaluates easing curves, advances running tweens and builds the tweens that move, scale, fade or
 * shake scene objects. A builder reads the starting value when it is called, captures it in an
 * apply step and registers the tween through Make. From then on Update turns elapsed time into raw
 * progress, Evaluate bends that into eased progress, and apply writes the result to the object.
 * Stopping a tween only flags it; Update alone removes entries from the list.
 */
#include "platform/motion/Tween.h"

#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace om {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// Makes InBack dip to about -0.1 near t = 0.42 before it climbs to 1.
constexpr float kBack = 1.70158f;

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Plays the in-curve at double speed and half height, then the same turned half round. With
// InQuad, t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOut(float (*in)(float), float t) {
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float InSine(float t) {
    return 1 - std::cos(t * kPi / 2);
}
float InQuad(float t) {
    return t * t;
}
float InCubic(float t) {
    return t * t * t;
}
float InQuart(float t) {
    return t * t * t * t;
}
float InQuint(float t) {
    return t * t * t * t * t;
}
float InExpo(float t) {
    // The power alone would give 2^-10 at 0, not 0.
    return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
}
float InCirc(float t) {
    return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
}
float InBack(float t) {
    return (kBack + 1) * t * t * t - kBack * t * t;
}
float InElastic(float t) {
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1;
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}
float InBounce(float t) {
    return 1 - OutBounce(1 - t);
}
float InOutBack(float t) {
    // The standard in-out back overshoots by a larger constant than the in-curve mirrored.
    constexpr float c = kBack * 1.525f;
    // Both halves give 0.5 at t = 0.5, so the curve is continuous there.
    return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2
                    : (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
}

float InOutElastic(float t) {
    // The standard in-out elastic swings with a longer period than the in-curve mirrored.
    constexpr float c = 2 * kPi / 4.5f;
    return t < 0.5f ? -std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c) / 2
                    : std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c) / 2 + 1;
}

using Curve = float (*)(float);

// One family of curves: its in-curve, and its out- and in-out curves where they are not
// the in-curve mirrored. The families stand in Ease's order, each as In, Out, InOut.
struct Family {
    const char* name;
    Curve in;
    Curve out = nullptr;
    Curve inOut = nullptr;
};
constexpr Family kFamilies[] = {
    {"Sine", InSine},
    {"Quad", InQuad},
    {"Cubic", InCubic},
    {"Quart", InQuart},
    {"Quint", InQuint},
    {"Expo", InExpo},
    {"Circ", InCirc},
    {"Back", InBack, nullptr, InOutBack},
    {"Elastic", InElastic, nullptr, InOutElastic},
    {"Bounce", InBounce, OutBounce},
};
constexpr int kDirections = 3;
// Catches a family added on one side only, but not two rows swapped: the order must be kept by
// hand.
static_assert(static_cast<int>(Ease::InOutBounce) == std::size(kFamilies) * kDirections,
              "every Ease but Linear is one family's In, Out or InOut");

}  // namespace

// The ends are answered first, so rounding in a curve can't leave a tween short of its end value.
// Past Linear, the enum value gives row and direction: InOutBack is 24, so index 23 is row 7
// (Back), direction 2 (InOut).
float Evaluate(Ease ease, float t) {
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    if (ease == Ease::Linear)
        return t;
    const int index = static_cast<int>(ease) - 1;
    const Family& family = kFamilies[index / kDirections];
    switch (index % kDirections) {
        case 0:
            return family.in(t);
        case 1:
            return family.out ? family.out(t) : 1 - family.in(1 - t);
        default:
            return family.inOut ? family.inOut(t) : InOut(family.in, t);
    }
}

// The table is built once, on the first call, by walking the families in enum order, so "InQuad"
// gets 4. The transparent comparator lets a string_view be looked up without making a string.
Ease EaseFromName(std::string_view name) {
    static const std::map<std::string, Ease, std::less<>> names = [] {
        std::map<std::string, Ease, std::less<>> byName = {{"Linear", Ease::Linear}};
        int value = 1;
        for (const Family& family : kFamilies) {
            for (const char* direction : {"In", "Out", "InOut"})
                byName[std::string(direction) + family.name] = static_cast<Ease>(value++);
        }
        return byName;
    }();
    auto it = names.find(name);
    return it == names.end() ? Ease::OutQuad : it->second;
}

bool Tween::Alive() const {
    const GameObject* t = target.Get();
    if (!t || t->IsDestroyed())
        return false;
    // The flag tells a tween that never had an owner from one whose owner is gone.
    if (!bOwned)
        return true;
    const GameObject* o = owner.Get();
    return o && !o->IsDestroyed();
}

// The reference stays valid while the list grows, since each tween is allocated on its own, but
// ends when Update erases the tween.
Tween& TweenManager::Add(std::unique_ptr<Tween> tween) {
    tweens.push_back(std::move(tween));
    return *tweens.back();
}

void TweenManager::Update(float dt) {
    // Tweens added by completion steps start with the next update.
    size_t count = tweens.size();
    auto it = tweens.begin();
    // Steps called in this loop may add or kill tweens: appending leaves list iterators valid, and
    // killing erases nothing.
    for (size_t i = 0; i < count && it != tweens.end(); ++i, ++it) {
        Tween& t = **it;
        if (t.finished)
            continue;
        if (!t.Alive()) {
            t.finished = true;
            continue;
        }
        t.elapsed += dt;
        bool done = false;
        float raw = t.duration > 0 ? std::min(1.0f, t.elapsed / t.duration) : 1.0f;
        // One long frame can cross several loops. With duration 0.5, 3 loops and dt 1.2, elapsed
        // drops to 0.7, then 0.2, and the third loop shows raw 0.4.
        while (raw >= 1.0f) {
            ++t.loopIndex;
            // A negative count never gets in here; a count of 0 plays once, like 1.
            if (t.loops >= 0 && t.loopIndex >= t.loops) {
                done = true;
                break;
            }
            t.elapsed -= t.duration;
            // A loop of no length would keep raw at 1 and spin forever, so it passes one loop per
            // update.
            if (t.duration <= 0)
                break;
            raw = std::min(1.0f, t.elapsed / t.duration);
        }
        // At the end loopIndex is already one past the last loop played. Two yoyo loops end with
        // index 2, so loop 1 is shown, backwards, and the object lands where it started.
        int shownLoop = done ? t.loopIndex - 1 : t.loopIndex;
        bool backwards = t.yoyo && (shownLoop % 2 == 1);
        float p = done ? 1.0f : raw;
        float eased = Evaluate(t.ease, p);
        if (backwards)
            eased = 1.0f - eased;
        if (t.apply)
            t.apply(p, eased);
        if (done) {
            t.finished = true;
            // The step applied above may have destroyed the target or the owner.
            if (t.onComplete && t.Alive()) {
                // Moved out first, because the step may call Kill or KillAll, which clear
                // onComplete and would destroy the function while it runs.
                auto fn = std::move(t.onComplete);
                // Tweens the step starts take their owner from the acting object, so a chain stays
                // bound to the first tween's owner.
                Engine::ActingScope acting(t.bOwned ? t.owner.Get() : nullptr);
                fn();
            }
        }
    }
    std::erase_if(tweens, [](const auto& t) { return t->finished; });
}

void TweenManager::KillAll() {
    for (auto& t : tweens) {
        t->finished = true;
        // Needed when an apply step calls this on its last frame: Update still goes on to the
        // completion check afterwards.
        t->onComplete = nullptr;
    }
}

void TweenManager::Kill(const GameObject* target) {
    // A tween whose target is gone also yields null, and must not match a null argument.
    if (!target)
        return;
    for (auto& t : tweens) {
        if (t->target.Get() == target) {
            t->finished = true;
            t->onComplete = nullptr;
        }
    }
}

// Killed and dead tweens stay listed until the next Update, so the list's size would count too
// many.
size_t TweenManager::Count() const {
    size_t n = 0;
    for (const auto& t : tweens)
        n += t->finished || !t->Alive() ? 0 : 1;
    return n;
}

namespace tween {

namespace {
// The apply steps hold plain pointers, which relies on Update checking Alive before it calls them.
Tween& Make(GameObject* object, float duration, std::function<void(float, float)> apply) {
    auto t = std::make_unique<Tween>();
    t->target = object;
    Engine& engine = Engine::Get();
    t->SetOwner(engine.ActingObject());
    t->duration = duration;
    t->apply = std::move(apply);
    return engine.Tweens().Add(std::move(t));
}

// Does not clamp t: the back and elastic curves leave 0 to 1 and need the overshoot.
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
}  // namespace

Tween& Move(GameObject* object, glm::vec3 worldEnd, float duration) {
    glm::vec3 from = object->WorldPosition();
    return Make(object, duration, [object, from, worldEnd](float, float e) {
        object->SetWorldPosition(from + (worldEnd - from) * e);
    });
}

// Rereads the position on every step and replaces x alone, so y and z stay free for other
// movement, unlike Move, which writes all three.
Tween& MoveX(GameObject* object, float worldX, float duration) {
    float from = object->WorldPosition().x;
    return Make(object, duration, [object, from, worldX](float, float e) {
        glm::vec3 p = object->WorldPosition();
        p.x = Lerp(from, worldX, e);
        object->SetWorldPosition(p);
    });
}

Tween& LocalMoveY(GameObject* object, float localY, float duration) {
    float from = object->localPosition.y;
    return Make(object, duration, [object, from, localY](float, float e) {
        object->localPosition.y = Lerp(from, localY, e);
    });
}

Tween& AnchorPosX(GameObject* object, float x, float duration) {
    float from = object->localPosition.x;
    return Make(object, duration,
                [object, from, x](float, float e) { object->localPosition.x = Lerp(from, x, e); });
}

Tween& AnchorPosY(GameObject* object, float y, float duration) {
    float from = object->localPosition.y;
    return Make(object, duration,
                [object, from, y](float, float e) { object->localPosition.y = Lerp(from, y, e); });
}

// The start may differ per axis: from (1, 2, 1) to 2, the halfway scale is (1.5, 2, 1.5).
Tween& Scale(GameObject* object, float uniform, float duration) {
    glm::vec3 from = object->localScale;
    return Make(object, duration, [object, from, uniform](float, float e) {
        object->localScale = from + (glm::vec3(uniform) - from) * e;
    });
}

// Bound to the label's game object, so Kill with that object stops the fade.
Tween& Fade(Text* label, float alpha, float duration) {
    float from = label->color.a;
    return Make(label->gameObject, duration,
                [label, from, alpha](float, float e) { label->color.a = Lerp(from, alpha, e); });
}

Tween& Fade(Image* image, float alpha, float duration) {
    float from = image->color.a;
    return Make(image->gameObject, duration,
                [image, from, alpha](float, float e) { image->color.a = Lerp(from, alpha, e); });
}

Tween& ShakePosition(GameObject* object, float duration, float strength, int vibrato,
                     float randomness, bool snapping, bool fadeOut) {
    // Waypoints around the start: each turns about half a circle, give or take randomness.
    glm::vec3 origin = object->localPosition;
    // Ten shakes per second for 0.5 s make 5 waypoints; very short shakes still get 2.
    int count = std::max(2, static_cast<int>(std::round(vibrato * duration)));
    // Seeded by where the shake starts, not by the object's place in the run, and drawn by
    // Random's own arithmetic: a replay on another engine or library shakes alike.
    uint64_t seed = 0x9E3779B97F4A7C15ull;
    // Folds in each float's exact bits, one after another, so the order of the list is part of the
    // seed.
    for (float part : {origin.x, origin.y, origin.z, strength, duration}) {
        uint32_t bits = 0;
        std::memcpy(&bits, &part, sizeof bits);
        seed = (seed ^ bits) * 0x100000001B3ull;
    }
    std::mt19937_64 gen(seed);
    auto jitter = [&gen, randomness] { return randomness * (2.0f * Random::Unit(gen) - 1.0f); };
    std::vector<glm::vec3> points;
    float angle = 360.0f * Random::Unit(gen);
    for (int i = 0; i < count; ++i) {
        // With strength 10 and 5 waypoints, the fading distances are 10, 8, 6, 4 and 2.
        float mag = fadeOut ? strength * (1.0f - static_cast<float>(i) / count) : strength;
        float rad = glm::radians(angle);
        glm::vec3 p = origin + glm::vec3(std::cos(rad), std::sin(rad), 0) * mag;
        if (snapping)
            p = glm::round(p);
        points.push_back(p);
        angle += 180.0f + jitter();
    }
    // The origin closes the path and, through points.back(), also serves as the start of the first
    // stretch.
    points.push_back(origin);
    Tween& t = Make(object, duration, [object, points](float raw, float) {
        // Each waypoint gets an equal share of the time. With 6 points, raw 0.25 gives pos 1.5:
        // halfway from points[0] to points[1].
        float pos = raw * static_cast<float>(points.size());
        // At raw 1 pos equals the number of points, so the index is held at the last one.
        size_t i = std::min(points.size() - 1, static_cast<size_t>(pos));
        glm::vec3 from = i == 0 ? points.back() : points[i - 1];
        float f = pos - static_cast<float>(i);
        object->localPosition = from + (points[i] - from) * std::min(1.0f, f);
        if (raw >= 1.0f)
            object->localPosition = points.back();
    });
    // The step reads raw progress alone, so neither another ease nor yoyo changes the shake.
    t.ease = Ease::Linear;
    return t;
}

}  // namespace tween

}  // namespace om
