#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace om {

// Plays one clip on the engine's audio device.
class AudioSource : public Component {
  public:
    AudioSource() = default;
    AudioSource(std::string clipName, bool looping, float startVolume = 1)
        : clip(std::move(clipName)), loop(looping), volume(startVolume) {}
    ~AudioSource() override;

    void Awake() override;
    // A stopped source starts from the beginning; a paused one continues.
    void Play();
    void Pause();
    void Stop();
    void SetVolume(float v);
    float Volume() const { return volume; }
    bool IsPlaying() const;
    bool IsPaused() const;
    const std::string& Clip() const { return clip; }
    std::string Report() const override;

  private:
    void EnsureVoice();
    std::string clip;
    bool loop = false;
    float volume = 1;
    int voice = -1;
    bool voiceMade = false;
};

}  // namespace om
