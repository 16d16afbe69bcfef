#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace om {

// Stands in for the sound output while it is still being opened, so that probing for a
// sound card does not hold back the first frame. Until Install it keeps each voice's clip,
// loop, volume and play or pause state; Install hands them to the real device: whatever was
// sounding starts there from its beginning (the music loops, and a short effect too, however
// long ago it was asked for), a paused voice waits paused, a stopped one stays silent. From
// then on every call goes straight through.
class DeferredAudioDevice : public AudioDevice {
  public:
    // Null leaves the game without sound, as before.
    void Install(std::unique_ptr<AudioDevice> device);
    bool IsInstalled() const { return real != nullptr; }

    int CreateVoice(const std::string& clip, bool loop) override;
    void ReleaseVoice(int voice) override;
    void Play(int voice) override;
    void Pause(int voice) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    bool IsPaused(int voice) const override;

  private:
    struct Voice {
        std::string clip;
        bool loop = false;
        bool playing = false;
        bool paused = false;
        float volume = 1;
        bool live = true;
        int real = -1;  // the real device's voice, once installed
    };
    Voice* Find(int voice);
    const Voice* Find(int voice) const;

    std::unique_ptr<AudioDevice> real;
    std::vector<Voice> voices;
};

}  // namespace om
