#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <list>
#include <memory>
#include <string_view>

#include "platform/scene/Ref.h"

namespace om {

class Text;
class Image;

// The standard easing curves.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Value of the curve at t in [0, 1]; every curve gives 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);
// The curve with that standard name ("InOutBack"); Ease::OutQuad, the default, for an unknown name.
Ease EaseFromName(std::string_view name);

// A running tween. Configure it right after creation; the manager owns it.
class Tween {
  public:
    Tween& SetEase(Ease e) {
        ease = e;
        return *this;
    }
    Tween& OnComplete(std::function<void()> fn) {
        onComplete = std::move(fn);
        return *this;
    }
    // loops < 0 loops without end; yoyo plays every other loop backwards.
    Tween& SetLoops(int count, bool yoyoLoops = true) {
        loops = count;
        yoyo = yoyoLoops;
        return *this;
    }

    // Binds the tween to the object on whose behalf it runs, in place of the object whose
    // code started it; nullptr binds it to its target alone.
    Tween& SetOwner(GameObject* object) {
        owner = object;
        bOwned = object != nullptr;
        return *this;
    }
    // False once the target or the owner is destroyed: the tween then ends without completing.
    bool Alive() const;

    // Set by the helpers below. A tween never outlives its target nor, when it has one, the
    // object that started it (the engine's acting object at its creation).
    Ref<GameObject> target;
    Ref<GameObject> owner;
    bool bOwned = false;
    float duration = 0;
    // Called each frame with the raw progress and the eased progress of the current loop.
    std::function<void(float raw, float eased)> apply;

    float elapsed = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    bool yoyo = false;
    int loopIndex = 0;
    bool finished = false;
    std::function<void()> onComplete;
};

class TweenManager {
  public:
    Tween& Add(std::unique_ptr<Tween> tween);
    // Advances every tween by dt seconds of scaled time; runs completion steps of those that end.
    void Update(float dt);
    // Stops every running tween at once; no completion step runs.
    void KillAll();
    // Stops the running tweens of that target; no completion step runs.
    void Kill(const GameObject* target);
    size_t Count() const;

  private:
    std::list<std::unique_ptr<Tween>> tweens;
};

// Tweens bound to scene objects, as the game uses them.
namespace tween {
Tween& Move(GameObject* object, glm::vec3 worldEnd, float duration);
Tween& MoveX(GameObject* object, float worldX, float duration);
Tween& LocalMoveY(GameObject* object, float localY, float duration);
// Anchored UI positions are the local x and y in canvas units.
Tween& AnchorPosX(GameObject* object, float x, float duration);
Tween& AnchorPosY(GameObject* object, float y, float duration);
Tween& Scale(GameObject* object, float uniform, float duration);
Tween& Fade(Text* label, float alpha, float duration);
Tween& Fade(Image* image, float alpha, float duration);
// Shakes the local position: strength in local units, vibrato shakes per second,
// randomness in degrees (0 to 180), snapping to whole units, fading out towards the end.
Tween& ShakePosition(GameObject* object, float duration, float strength, int vibrato,
                     float randomness, bool snapping, bool fadeOut);
}  // namespace tween

}  // namespace om
