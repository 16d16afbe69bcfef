/*
 * Plays clips through SDL_mixer, with a voice's number doubling as its mixer channel. Open starts
 * the audio and builds the device, and CreateVoice then hands out the number that the other calls
 * take. A clip is decoded at its first Play and kept in a map that the voices share until the
 * destructor frees it. Calls that take a voice number check it with Find, so one that is out of
 * range or released has no effect.
 */
#include "platform/sdl/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/Assets.h"
#include "platform/Log.h"

namespace om {

namespace {

bool OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    // One channel: the clips are mono, and a stereo mixer would keep each of them, the two
    // music loops included, converted at about four times its size on disk.
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 1, 1024) == 0)
        return true;
    // Undo the init so that a second attempt starts the subsystem anew: SDL picks its driver at
    // init, and the dummy hint would otherwise come too late.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

std::string ClipFile(const std::string& clip) {
    if (clip.find('/') != std::string::npos || clip.find('.') != std::string::npos)
        return clip;
    return "sounds/" + clip + ".wav";
}

std::string ClipSource(const Assets& assets, const std::string& file) {
    const std::string wav = ".wav";
    // The length test comes first because the sizes are unsigned: for a name shorter than ".wav"
    // the subtraction would wrap around.
    if (file.size() <= wav.size() || file.compare(file.size() - wav.size(), wav.size(), wav) != 0 ||
        assets.Exists(file))
        return file;
    std::string ogg = file.substr(0, file.size() - wav.size()) + ".ogg";
    return assets.Exists(ogg) ? ogg : file;
}

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(const Assets& assets, std::string* error) {
    if (!OpenMixer()) {
        // No sound card: the dummy driver keeps the mixer, and so the game's timing, running.
        std::string first = SDL_GetError();
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!OpenMixer()) {
            // The first error was copied before the retry because the second attempt can overwrite
            // SDL's error text.
            if (error)
                *error = "cannot open audio: " + first + "; dummy: " + SDL_GetError();
            return nullptr;
        }
    }
    std::unique_ptr<MixerAudioDevice> device(new MixerAudioDevice(assets));
    const char* name = SDL_GetCurrentAudioDriver();
    device->driver = name ? name : "";
    // Passing -1 changes nothing and returns the current number of channels.
    device->channels = Mix_AllocateChannels(-1);
    return device;
}

MixerAudioDevice::~MixerAudioDevice() {
    // Playback stops before the chunks it reads from are freed, and the chunks go before the mixer
    // closes.
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : chunks) {
        if (chunk)
            Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioDevice::Chunk(const std::string& clip) {
    auto it = chunks.find(clip);
    if (it != chunks.end())
        return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(assets.Path(ClipSource(assets, ClipFile(clip))).c_str());
    if (!chunk)
        DebugLog("Cannot load clip " + clip + ": " + Mix_GetError());
    // A failed load is stored as null too, so it is tried and logged once per clip.
    chunks[clip] = chunk;
    return chunk;
}

const MixerAudioDevice::Voice* MixerAudioDevice::Find(int voice) const {
    if (voice < 0 || voice >= static_cast<int>(voices.size()) || !voices[voice].live) {
        return nullptr;
    }
    return &voices[voice];
}

int MixerAudioDevice::CreateVoice(const std::string& clip, bool loop) {
    if (!assets.Exists(ClipSource(assets, ClipFile(clip)))) {
        DebugLog("Cannot load clip " + clip + ": no such file");
        return -1;
    }
    // The lowest released slot is reused before the list grows, so a caller must drop a number
    // once it has released it.
    auto slot = std::find_if(voices.begin(), voices.end(), [](const Voice& v) { return !v.live; });
    int index = static_cast<int>(slot - voices.begin());
    if (slot == voices.end())
        voices.emplace_back();
    voices[index] = Voice{clip, nullptr, loop, true, 1};
    // Every voice index needs a channel of its own. Doubling keeps this rare: with 8 channels,
    // voice 8 asks for max(9, 16) = 16.
    if (index >= channels)
        channels = Mix_AllocateChannels(std::max(index + 1, channels * 2));
    // A reused channel still has the volume of its last voice, so it is reset to match the fresh
    // Voice.
    Mix_HaltChannel(index);
    Mix_Volume(index, MIX_MAX_VOLUME);
    return index;
}

void MixerAudioDevice::ReleaseVoice(int voice) {
    if (!Find(voice))
        return;
    Mix_HaltChannel(voice);
    voices[voice].live = false;
}

void MixerAudioDevice::Play(int voice) {
    if (!Find(voice))
        return;
    Voice& v = voices[voice];
    // SDL_mixer counts a paused channel as playing, so both tests are needed to tell a paused
    // voice from a halted one. Only the paused one resumes where it was.
    if (Mix_Playing(voice) && Mix_Paused(voice)) {
        Mix_Resume(voice);
        return;
    }
    if (!v.chunk)
        v.chunk = Chunk(v.clip);
    // A loop count of -1 repeats without end and 0 plays once. A voice that is already sounding
    // starts again from the beginning.
    if (v.chunk)
        Mix_PlayChannel(voice, v.chunk, v.loop ? -1 : 0);
}

void MixerAudioDevice::Pause(int voice) {
    if (Find(voice) && Mix_Playing(voice))
        Mix_Pause(voice);
}

void MixerAudioDevice::Stop(int voice) {
    if (Find(voice))
        Mix_HaltChannel(voice);
}

void MixerAudioDevice::SetVolume(int voice, float volume) {
    if (!Find(voice))
        return;
    voices[voice].volume = std::clamp(volume, 0.0f, 1.0f);
    // Scales 0..1 to the mixer's 0..128, so 0.3 gives 38.4, rounded to 38.
    Mix_Volume(voice, static_cast<int>(std::lround(voices[voice].volume * MIX_MAX_VOLUME)));
}

bool MixerAudioDevice::IsPlaying(int voice) const {
    return Find(voice) && Mix_Playing(voice) && !Mix_Paused(voice);
}

bool MixerAudioDevice::IsPaused(int voice) const {
    return Find(voice) && Mix_Playing(voice) && Mix_Paused(voice);
}

}  // namespace om
