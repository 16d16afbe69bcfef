#pragma once

#include <SDL_rwops.h>

#include <cstdint>
#include <string>

namespace om {

// Where a WAV file's samples are and what they are, read from its chunks alone.
struct WavLayout {
    uint32_t encoding = 0;  // 1: PCM
    uint32_t channels = 0;
    uint32_t rate = 0;
    uint32_t bits = 0;
    uint64_t samplesAt = 0;  // from the file's start
    uint64_t samplesSize = 0;
};

// Reads the RIFF header, a format chunk of an encoding SDL reads, and a data chunk that holds
// samples and ends within the file, which a cut-off file's does not. Empty when all is
// there, else why not.
std::string ReadWavLayout(SDL_RWops* file, WavLayout* layout);

// Whether samples of so many channels at so many a second can be played: 1 to 8 channels at
// 1000 to 384000 Hz. False, with the reason, otherwise.
bool PlayableFormat(uint32_t channels, uint32_t rate, std::string* error);

}  // namespace om
