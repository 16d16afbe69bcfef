#pragma once

#include <SDL_audio.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/backend/sdl/DecodedClip.h"
#include "platform/backend/sdl/MixVoice.h"

namespace om {

class Assets;

// Sound through SDL's own audio output, mixed here: one voice per audio source, each clip
// decoded once, at the first play of a voice of it (a loop that is never played, such as a
// second music, is never held decoded), into the output's format. The output's thread mixes
// the voices; every change to them from the game's thread is made under the device's lock.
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
    bool OpenOutput();
    static void SDLCALL Fill(void* device, Uint8* stream, int bytes);
    // A loop may be left in its file, read as it plays (see DecodeClip).
    const DecodedClip* Clip(const std::string& clip, bool bLoop);
    bool IsLive(int voice) const;

    const Assets& assets;
    std::string driver;
    SDL_AudioDeviceID output = 0;
    SDL_AudioSpec heard{};  // the format the output plays, as SDL opened it
    std::map<std::string, std::unique_ptr<DecodedClip>> clips;  // null: failed to load
    struct Slot {
        std::string clip;
        bool live = false;
    };
    std::vector<Slot> slots;  // voice i's clip and use: the game's thread alone
    // Voice i's place in the mix: shared with the output's thread, under the lock.
    std::vector<MixVoice> mix;
};

// The file of the asset folder that a clip name stands for: "sounds/NAME.wav" for a bare
// NAME, the name itself when it already is a path.
std::string ClipFile(const std::string& clip);

// The file of the asset folder a clip file is read from: FILE itself, or for a missing
// "NAME.wav" its Ogg Vorbis twin "NAME.ogg" when that is there (the web page ships its clips
// so, a tenth of the size; either is read by its content).
std::string ClipSource(const Assets& assets, const std::string& file);

}  // namespace om
