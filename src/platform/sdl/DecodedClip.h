#pragma once

#include <SDL_audio.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace om {

// Sample bytes with the function that frees them: SDL's, or the C library's for stb_vorbis's.
using SampleBytes = std::unique_ptr<uint8_t, void (*)(void*)>;

// A clip's samples in the sound output's format, held once for all the voices that play it.
struct DecodedClip {
    SampleBytes data{nullptr, SDL_free};
    size_t size = 0;  // in bytes, whole sample frames
};

// Reads a clip file into the output's format (its format, channels and rate): a WAV through
// SDL, an Ogg Vorbis through stb_vorbis, told apart by their first bytes whatever the file's
// name. False, with a one-line reason, when the file cannot be read or holds no samples.
bool DecodeClip(const std::string& path, const SDL_AudioSpec& output, DecodedClip* clip,
                std::string* error);

}  // namespace om
