#pragma once

#include <SDL_audio.h>
#include <SDL_rwops.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace om {

// Sample bytes with the function that frees them: SDL's, or the C library's for stb_vorbis's.
using SampleBytes = std::unique_ptr<uint8_t, void (*)(void*)>;

struct CloseStream {
    void operator()(SDL_RWops* file) const { SDL_RWclose(file); }
};

// A clip's samples in the sound output's format, held once for all the voices that play it;
// or, for a long loop whose file holds them in that format already, the file they are read
// from as they play (the in-game music would take over a megabyte held).
struct DecodedClip {
    SampleBytes data{nullptr, SDL_free};
    size_t size = 0;  // in bytes, whole sample frames
    std::unique_ptr<SDL_RWops, CloseStream> stream;
    uint64_t streamAt = 0;  // where in the file the samples start
};

// A loop of this many bytes or more is read from its file as it plays, where it can be.
constexpr size_t kStreamedFrom = 256 * 1024;

// Reads a clip file into the output's format (its format, channels and rate): a WAV through
// SDL, an Ogg Vorbis through stb_vorbis, told apart by their first bytes whatever the file's
// name. False, with a one-line reason, when the file cannot be read or holds no samples.
// With bStream, a WAV of kStreamedFrom bytes or more whose samples need no conversion is left
// in its file (DecodedClip::stream).
bool DecodeClip(const std::string& path, const SDL_AudioSpec& output, DecodedClip* clip,
                std::string* error, bool bStream = false);

}  // namespace om
