#pragma once

#include <string>
#include <vector>

namespace om {

// Where audio sources sound: one voice per source, one clip per voice.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // A voice for a clip of the asset folder ("sounds/NAME.wav"); -1 when it cannot load.
    virtual int CreateVoice(const std::string& clip, bool loop) = 0;
    virtual void ReleaseVoice(int voice) = 0;
    // Starts from the beginning, or continues a paused voice.
    virtual void Play(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual bool IsPaused(int voice) const = 0;
};

// A device without sound: keeps each voice's state and logs every played clip.
class LoggingAudioDevice : public AudioDevice {
  public:
    int CreateVoice(const std::string& clip, bool loop) override;
    void ReleaseVoice(int voice) override;
    void Play(int voice) override;
    void Pause(int voice) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    bool IsPaused(int voice) const override;
    float Volume(int voice) const;
    // The volume of the live voice of that clip ("sounds/NAME.wav"); -1 when there is none.
    float ClipVolume(const std::string& clip) const;
    // Every clip started or resumed, in order.
    const std::vector<std::string>& Played() const { return played; }

  private:
    struct Voice {
        std::string clip;
        bool loop = false;
        bool playing = false;
        bool paused = false;
        float volume = 1;
        bool live = true;
    };
    std::vector<Voice> voices;
    std::vector<std::string> played;
};

}  // namespace om
