#include "platform/backend/sdl/DecodedClip.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/backend/sdl/AssetDigests.h"
#include "platform/backend/sdl/WavLayout.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace om {

namespace {

std::string SdlReason() {
    const char* message = SDL_GetError();
    return message && *message ? message : "damaged file";
}

// Takes samples of one format into the output's. Samples already in it are kept as they are,
// without a copy (the desktop's clips all are: the music loops are over a megabyte each).
bool Convert(const SDL_AudioSpec& from, SampleBytes data, size_t size, const SDL_AudioSpec& output,
             DecodedClip* clip, std::string* error) {
    const size_t frame = SDL_AUDIO_BITSIZE(from.format) / 8 * from.channels;
    size -= frame ? size % frame : size;
    if (size == 0) {
        *error = "no samples";
        return false;
    }
    if (from.format == output.format && from.channels == output.channels &&
        from.freq == output.freq) {
        clip->data = std::move(data);
        clip->size = size;
        return true;
    }
    SDL_AudioStream* stream = SDL_NewAudioStream(from.format, from.channels, from.freq,
                                                 output.format, output.channels, output.freq);
    if (!stream) {
        *error = SdlReason();
        return false;
    }
    bool bOk = SDL_AudioStreamPut(stream, data.get(), static_cast<int>(size)) == 0 &&
               SDL_AudioStreamFlush(stream) == 0;
    data.reset();
    const int available = bOk ? SDL_AudioStreamAvailable(stream) : 0;
    SampleBytes converted(
        available > 0 ? static_cast<uint8_t*>(SDL_malloc(static_cast<size_t>(available))) : nullptr,
        SDL_free);
    const int got = converted ? SDL_AudioStreamGet(stream, converted.get(), available) : -1;
    if (got <= 0) {
        *error = bOk && available <= 0 ? "no samples" : SdlReason();
        SDL_FreeAudioStream(stream);
        return false;
    }
    SDL_FreeAudioStream(stream);
    clip->data = std::move(converted);
    clip->size = static_cast<size_t>(got);
    return true;
}

bool DecodeOgg(SDL_RWops* file, const SDL_AudioSpec& output, DecodedClip* clip,
               std::string* error) {
    size_t size = 0;
    SampleBytes bytes(static_cast<uint8_t*>(SDL_LoadFile_RW(file, &size, 1)), SDL_free);
    if (!bytes) {
        *error = SdlReason();
        return false;
    }
    int channels = 0, rate = 0;
    short* samples = nullptr;
    const int frames =
        stb_vorbis_decode_memory(bytes.get(), static_cast<int>(size), &channels, &rate, &samples);
    bytes.reset();
    if (frames < 0 || !samples || channels <= 0 || rate <= 0) {
        std::free(samples);
        *error = "damaged Ogg Vorbis stream";
        return false;
    }
    SDL_AudioSpec from{};
    from.format = AUDIO_S16SYS;
    from.channels = static_cast<Uint8>(channels);
    from.freq = rate;
    return Convert(from, {reinterpret_cast<uint8_t*>(samples), [](void* p) { std::free(p); }},
                   static_cast<size_t>(frames) * channels * sizeof(short), output, clip, error);
}

// A WAV whose samples play as they are in the file, left there: true when clip now reads them
// from file (which it then owns).
bool LeaveInFile(SDL_RWops* file, const SDL_AudioSpec& output, DecodedClip* clip) {
    WavLayout layout;
    if (!ReadWavLayout(file, &layout).empty() || layout.encoding != 1 || layout.bits != 16 ||
        output.format != AUDIO_S16LSB || layout.channels != output.channels ||
        layout.rate != static_cast<uint32_t>(output.freq) || layout.samplesSize < kStreamedFrom)
        return false;
    const uint64_t frame = 2 * layout.channels;
    clip->stream.reset(file);
    clip->streamAt = layout.samplesAt;
    clip->size = static_cast<size_t>(layout.samplesSize - layout.samplesSize % frame);
    return true;
}

}  // namespace

bool DecodeClip(const std::string& path, const SDL_AudioSpec& output, DecodedClip* clip,
                std::string* error, bool bStream) {
    if (!AssetDigests::Check(path)) {
        *error = "damaged (its digest is not the build's)";
        return false;
    }
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        *error = SdlReason();
        return false;
    }
    // Every reader starts from the file's first byte.
    auto rewound = [&] {
        if (SDL_RWseek(file, 0, RW_SEEK_SET) == 0)
            return true;
        *error = SdlReason();
        SDL_RWclose(file);
        return false;
    };
    char magic[4] = {};
    const bool bOgg = SDL_RWread(file, magic, 1, sizeof magic) == sizeof magic &&
                      std::memcmp(magic, "OggS", sizeof magic) == 0;
    if (!rewound())
        return false;
    if (bOgg)
        return DecodeOgg(file, output, clip, error);
    if (bStream && LeaveInFile(file, output, clip))
        return true;
    if (!rewound())
        return false;
    SDL_AudioSpec from{};
    Uint8* samples = nullptr;
    Uint32 size = 0;
    if (!SDL_LoadWAV_RW(file, 1, &from, &samples, &size)) {
        *error = SdlReason();
        return false;
    }
    return Convert(from, {samples, SDL_free}, size, output, clip, error);
}

}  // namespace om
