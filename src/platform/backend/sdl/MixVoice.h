#pragma once

#include <SDL_audio.h>
#include <SDL_rwops.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace om {

// One voice as the output mixes it: its clip's samples, already in the output's format, and
// where it is in them. Not locked: its owner holds the output's thread off while it changes.
struct MixVoice {
    // Starts the clip from its beginning, or continues a paused voice where it was held. A
    // clip read from its file as it plays comes as the file and where its samples start.
    void Play(const uint8_t* clip, size_t bytes, SDL_RWops* file = nullptr, uint64_t at = 0);
    // Holds a sounding voice where it is; a stopped one stays stopped.
    void Pause();
    // Silences it and takes it back to the start.
    void Stop();
    // From 0 (silent) to 1 (the clip as it is), held within them.
    void SetVolume(float level);
    bool IsPlaying() const { return isPlaying && !isPaused; }
    bool IsPaused() const { return isPlaying && isPaused; }

    const uint8_t* samples = nullptr;
    SDL_RWops* file = nullptr;  // or the file they are read from, at fileAt
    uint64_t fileAt = 0;
    size_t size = 0;  // in bytes, as position
    size_t position = 0;
    bool loop = false;
    // Sounding or paused; a one-shot that has run out is neither.
    bool isPlaying = false;
    bool isPaused = false;
    int volume = SDL_MIX_MAXVOLUME;  // 0 to SDL_MIX_MAXVOLUME
};

// Fills out (bytes long, in format, whose silence is silence) with every voice that is
// playing, at its volume, and moves each of them on: a loop wraps around to its start, a
// one-shot that runs out stops and goes back to its start. Paused and stopped voices keep
// their place. A voice whose file cannot be read any further stops.
void MixVoices(std::vector<MixVoice>& voices, SDL_AudioFormat format, uint8_t silence, uint8_t* out,
               size_t bytes);

}  // namespace om
