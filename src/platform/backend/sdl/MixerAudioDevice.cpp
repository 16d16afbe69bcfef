/*
 * Plays clips by numbered voices over an SDL audio device. CreateVoice hands out an index that is
 * valid in both slots and mix; Play fetches the decoded clip through Clip and points the voice at
 * it, and SDL then calls Fill on its own thread, which mixes every voice into the buffer. The two
 * vectors grow together and never shrink, so an index stays good until ReleaseVoice. The clips map
 * owns the sample data the voices point into, and its entries are kept as long as the device.
 */
#include "platform/backend/sdl/MixerAudioDevice.h"

#include <SDL.h>

#include <algorithm>

#include "platform/scene/Assets.h"
#include "platform/scene/Log.h"

namespace om {

namespace {

// Holds the output's thread off the voices for as long as it lives.
class OutputLock {
  public:
    // SDL does not run the callback while this lock is held, so hold it only for short changes: a
    // long hold makes the output late.
    explicit OutputLock(SDL_AudioDeviceID d) : device(d) { SDL_LockAudioDevice(device); }
    ~OutputLock() { SDL_UnlockAudioDevice(device); }
    OutputLock(const OutputLock&) = delete;
    OutputLock& operator=(const OutputLock&) = delete;

  private:
    SDL_AudioDeviceID device;
};

}  // namespace

std::string ClipFile(const std::string& clip) {
    // A bare "click" becomes "sounds/click.wav", while "click.ogg" and "music/click" are returned
    // untouched.
    if (clip.find('/') != std::string::npos || clip.find('.') != std::string::npos)
        return clip;
    return "sounds/" + clip + ".wav";
}

std::string ClipSource(const Assets& assets, const std::string& file) {
    const std::string wav = ".wav";
    // The size test comes first because the subtraction in compare would wrap around for a name
    // shorter than the suffix. A missing "sounds/a.wav" yields "sounds/a.ogg" if that exists; if
    // neither does, the .wav name comes back and the caller's own Exists test fails on it.
    if (file.size() <= wav.size() || file.compare(file.size() - wav.size(), wav.size(), wav) != 0 ||
        assets.Exists(file))
        return file;
    std::string ogg = file.substr(0, file.size() - wav.size()) + ".ogg";
    return assets.Exists(ogg) ? ogg : file;
}

bool MixerAudioDevice::OpenOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    // One channel: the clips are mono, and a stereo output would keep each of them, the two
    // music loops included, converted at twice its size.
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = Fill;
    wanted.userdata = this;
    // Only the rate may differ from what was asked, so heard is still mono and 16-bit. Clips are
    // decoded to heard, not to wanted, or they would play at the wrong speed on a device with
    // another rate.
    output = SDL_OpenAudioDevice(nullptr, 0, &wanted, &heard, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (output != 0)
        return true;
    // Gives back the successful init above. SDL picks its driver when the subsystem starts, so
    // this also lets a second call follow a new driver hint.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(const Assets& assets, std::string* error) {
    std::unique_ptr<MixerAudioDevice> device(new MixerAudioDevice(assets));
    if (!device->OpenOutput()) {
        // No sound card: the dummy driver keeps the output, and so the game's timing, running.
        std::string first = SDL_GetError();
        // The first error is copied before this point, since the second attempt can replace SDL's
        // error text. The hint is read by the init inside OpenOutput and so has to be set before
        // it.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!device->OpenOutput()) {
            if (error)
                *error = "cannot open audio: " + first + "; dummy: " + SDL_GetError();
            return nullptr;
        }
    }
    const char* name = SDL_GetCurrentAudioDriver();
    device->driver = name ? name : "";
    // SDL opens a device paused; the callback starts here, with no voices yet, and so writes
    // silence.
    SDL_PauseAudioDevice(device->output, 0);
    return device;
}

MixerAudioDevice::~MixerAudioDevice() {
    // When OpenOutput failed it has already undone its own init, so there is nothing to close or
    // quit.
    if (output == 0)
        return;
    // Closing waits for the output's thread, which reads the clips, to be done.
    SDL_CloseAudioDevice(output);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SDLCALL MixerAudioDevice::Fill(void* device, Uint8* stream, int bytes) {
    auto* self = static_cast<MixerAudioDevice*>(device);
    MixVoices(self->mix, self->heard.format, self->heard.silence, stream,
              static_cast<size_t>(std::max(bytes, 0)));
}

const DecodedClip* MixerAudioDevice::Clip(const std::string& clip, bool bLoop) {
    // A null entry counts as found, so a clip that failed to load is not tried again. The key is
    // the name alone: bLoop matters only for the first load, and later voices share that result.
    auto it = clips.find(clip);
    if (it != clips.end())
        return it->second.get();
    auto decoded = std::make_unique<DecodedClip>();
    std::string why;
    if (!DecodeClip(assets.Path(ClipSource(assets, ClipFile(clip))), heard, decoded.get(), &why,
                    bLoop)) {
        DebugLog("Cannot load clip " + clip + ": " + why);
        decoded.reset();
    }
    // The map holds pointers, so a DecodedClip keeps its address as other clips are added, and
    // voices can go on reading from it.
    return (clips[clip] = std::move(decoded)).get();
}

bool MixerAudioDevice::IsLive(int voice) const {
    return voice >= 0 && voice < static_cast<int>(slots.size()) && slots[voice].live;
}

int MixerAudioDevice::CreateVoice(const std::string& clip, bool loop) {
    if (!assets.Exists(ClipSource(assets, ClipFile(clip)))) {
        DebugLog("Cannot load clip " + clip + ": no such file");
        return -1;
    }
    // Released places are used again before the vectors grow: with voices 0, 1 and 2 and voice 1
    // released, the next voice is 1.
    auto slot = std::find_if(slots.begin(), slots.end(), [](const Slot& s) { return !s.live; });
    const int index = static_cast<int>(slot - slots.begin());
    // Taken before the vectors grow, because emplace_back may move mix to new memory while Fill is
    // walking it.
    OutputLock lock(output);
    if (slot == slots.end()) {
        slots.emplace_back();
        mix.emplace_back();
    }
    slots[index] = Slot{clip, true};
    // Clears what the former user of this place left, such as its volume and clip.
    mix[index] = MixVoice{};
    mix[index].loop = loop;
    return index;
}

void MixerAudioDevice::ReleaseVoice(int voice) {
    if (!IsLive(voice))
        return;
    // Needs no lock, since Fill never looks at slots; the mix entry below does.
    slots[voice].live = false;
    OutputLock lock(output);
    mix[voice].Stop();
}

void MixerAudioDevice::Play(int voice) {
    if (!IsLive(voice))
        return;
    // Decoded (at a voice's first play) before the lock is taken, so that the output never
    // waits for a file; a paused voice's clip is already there.
    const DecodedClip* clip = Clip(slots[voice].clip, mix[voice].loop);
    if (!clip)
        return;
    OutputLock lock(output);
    mix[voice].Play(clip->data.get(), clip->size, clip->stream.get(), clip->streamAt);
}

void MixerAudioDevice::Pause(int voice) {
    if (!IsLive(voice))
        return;
    OutputLock lock(output);
    mix[voice].Pause();
}

void MixerAudioDevice::Stop(int voice) {
    if (!IsLive(voice))
        return;
    OutputLock lock(output);
    mix[voice].Stop();
}

void MixerAudioDevice::SetVolume(int voice, float volume) {
    if (!IsLive(voice))
        return;
    OutputLock lock(output);
    mix[voice].SetVolume(volume);
}

bool MixerAudioDevice::IsPlaying(int voice) const {
    if (!IsLive(voice))
        return false;
    // Reading needs the lock too: the output's thread clears isPlaying when a one-shot runs out.
    OutputLock lock(output);
    return mix[voice].IsPlaying();
}

bool MixerAudioDevice::IsPaused(int voice) const {
    if (!IsLive(voice))
        return false;
    OutputLock lock(output);
    return mix[voice].IsPaused();
}

}  // namespace om
