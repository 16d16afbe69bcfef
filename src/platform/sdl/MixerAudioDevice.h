#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioDevice.h"

struct Mix_Chunk;

namespace om {

class Assets;

// Sound through SDL_mixer: one mixer channel per voice, each clip loaded once, at the first
// play of a voice of it (a loop that is never played, such as a second music, is never held
// decoded).
class MixerAudioDevice : public AudioDevice {
  public:
    // Opens the audio output; without a usable sound card it falls back to SDL's dummy
    // driver. Nullptr (and a one-line reason) when even that fails.
    static std::unique_ptr<MixerAudioDevice> Open(const Assets& assets, std::string* error);
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    int CreateVoice(const std::string& clip, bool loop) override;
    void ReleaseVoice(int voice) override;
    void Play(int voice) override;
    void Pause(int voice) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    bool IsPaused(int voice) const override;
    // The SDL audio driver in use ("pulseaudio", "dummy", ...).
    const std::string& Driver() const { return driver; }

  private:
    explicit MixerAudioDevice(const Assets& a) : assets(a) {}
    Mix_Chunk* Chunk(const std::string& clip);
    struct Voice {
        std::string clip;
        Mix_Chunk* chunk = nullptr;  // loaded at the first play
        bool loop = false;
        bool live = false;
        float volume = 1;
    };
    const Voice* Find(int voice) const;

    const Assets& assets;
    std::string driver;
    std::map<std::string, Mix_Chunk*> chunks;  // null: failed to load
    std::vector<Voice> voices;                 // voice i sounds on mixer channel i
    int channels = 0;
};

// The file of the asset folder that a clip name stands for: "sounds/NAME.wav" for a bare
// NAME, the name itself when it already is a path.
std::string ClipFile(const std::string& clip);

// The file of the asset folder a clip file is read from: FILE itself, or for a missing
// "NAME.wav" its Ogg Vorbis twin "NAME.ogg" when that is there (the web page ships its clips
// so, a tenth of the size; the mixer reads either by its content).
std::string ClipSource(const Assets& assets, const std::string& file);

}  // namespace om
