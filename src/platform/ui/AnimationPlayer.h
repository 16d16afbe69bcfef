#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/scene/Component.h"

namespace om {

// Plays named animation clips on its object. A clip is a function of the time since it
// started; it loops with its length.
class AnimationPlayer : public Component {
  public:
    using Clip = std::function<void(GameObject& object, float time)>;
    void AddClip(const std::string& clipName, float length, Clip clip);
    void Play(const std::string& clipName);
    void Stop();
    const std::string& Playing() const { return playing; }
    void Update() override;
    bool Animating() const override { return !playing.empty(); }
    std::string Report() const override;

  private:
    struct Entry {
        float length;
        Clip clip;
    };
    std::map<std::string, Entry> clips;
    std::string playing;
    float time = 0;
};

}  // namespace om
