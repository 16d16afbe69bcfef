#include "platform/backend/sdl/DecodedClip.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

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
    // SDL's resampler works out its filter from the two rates; one far outside what a clip
    // holds makes it ask for a block of a negative size.
    if (!PlayableFormat(from.channels, static_cast<uint32_t>(from.freq), error))
        return false;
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

// The second packet of an Ogg stream put back together from its pages: the Vorbis comment
// header. Empty when the pages do not hold it whole.
std::string SecondPacket(const uint8_t* data, size_t size) {
    std::string packet;
    int packets = 0;
    for (size_t at = 0; at + 27 <= size && std::memcmp(data + at, "OggS", 4) == 0;) {
        const size_t segments = data[at + 26];
        size_t body = at + 27 + segments;
        if (body > size)
            return {};
        for (size_t i = 0; i < segments; ++i) {
            const size_t lace = data[at + 27 + i];
            if (body + lace > size)
                return {};
            if (packets == 1)
                packet.append(reinterpret_cast<const char*>(data + body), lace);
            body += lace;
            // A lace under 255 bytes ends its packet.
            if (lace < 255 && ++packets == 2)
                return packet;
        }
        at = body;
    }
    return {};
}

// stb_vorbis trusts the comment header's counts: one that claims more comments than the
// header holds leaves it reading a list it never made when it gives up (found by the fuzzer).
// Empty when the header's counts fit in it, else why not.
std::string CommentHeaderProblem(const uint8_t* data, size_t size) {
    const std::string packet = SecondPacket(data, size);
    auto word = [&](size_t at) {
        const auto* p = reinterpret_cast<const unsigned char*>(packet.data() + at);
        return uint64_t{p[0]} | uint64_t{p[1]} << 8 | uint64_t{p[2]} << 16 | uint64_t{p[3]} << 24;
    };
    if (packet.size() < 15 || packet.compare(0, 7, "\x03vorbis", 7) != 0)
        return "no Vorbis comment header";
    size_t at = 7;
    const uint64_t vendor = word(at);
    at += 4;
    if (vendor > packet.size() - at - 4)
        return "a Vorbis comment header longer than its packet";
    at += static_cast<size_t>(vendor);
    uint64_t comments = word(at);
    at += 4;
    for (; comments > 0; --comments) {
        if (packet.size() - at < 4)
            return "more Vorbis comments than the header holds";
        const uint64_t length = word(at);
        at += 4;
        if (length > packet.size() - at)
            return "a Vorbis comment longer than the header";
        at += static_cast<size_t>(length);
    }
    return {};
}

bool DecodeOgg(SDL_RWops* file, const SDL_AudioSpec& output, DecodedClip* clip,
               std::string* error) {
    size_t size = 0;
    SampleBytes bytes(static_cast<uint8_t*>(SDL_LoadFile_RW(file, &size, 1)), SDL_free);
    if (!bytes) {
        *error = SdlReason();
        return false;
    }
    if (const std::string why = CommentHeaderProblem(bytes.get(), size); !why.empty()) {
        *error = "damaged Ogg Vorbis stream (" + why + ")";
        return false;
    }
    // The decoder takes all its memory from an arena of ours: on a damaged stream it gives up
    // on some paths without freeing what it took, which then goes with the arena. A stream
    // whose setup needs more is tried once more in a larger one.
    std::vector<char> arena;
    stb_vorbis* vorbis = nullptr;
    int why = 0;
    for (size_t arenaSize = 256 * 1024; arenaSize <= 4 * 1024 * 1024 && !vorbis; arenaSize *= 4) {
        arena.assign(arenaSize, 0);
        const stb_vorbis_alloc alloc{arena.data(), static_cast<int>(arena.size())};
        vorbis = stb_vorbis_open_memory(bytes.get(), static_cast<int>(size), &why, &alloc);
        if (!vorbis && why != VORBIS_outofmem)
            break;
    }
    const stb_vorbis_info info = vorbis ? stb_vorbis_get_info(vorbis) : stb_vorbis_info{};
    const int channels = info.channels;
    if (!vorbis || channels <= 0) {
        if (vorbis)
            stb_vorbis_close(vorbis);
        *error = "damaged Ogg Vorbis stream";
        return false;
    }
    // The samples, in pieces, into a block that grows as a vector would.
    constexpr size_t kPiece = 4096;
    size_t held = 0, room = 0;
    SampleBytes samples(nullptr, std::free);
    for (;;) {
        if (room - held < kPiece * channels) {
            room = std::max<size_t>(2 * room, kPiece * channels);
            void* grown = std::realloc(samples.get(), room * sizeof(short));
            if (!grown)
                break;
            samples.release();
            samples.reset(static_cast<uint8_t*>(grown));
        }
        short* at = reinterpret_cast<short*>(samples.get()) + held;
        const int frames = stb_vorbis_get_samples_short_interleaved(
            vorbis, channels, at, static_cast<int>(kPiece * channels));
        if (frames <= 0)
            break;
        held += static_cast<size_t>(frames) * channels;
    }
    stb_vorbis_close(vorbis);
    bytes.reset();
    SDL_AudioSpec from{};
    from.format = AUDIO_S16SYS;
    from.channels = static_cast<Uint8>(std::min(channels, 255));
    from.freq = static_cast<int>(std::min<unsigned>(info.sample_rate, 1u << 30));
    return Convert(from, std::move(samples), held * sizeof(short), output, clip, error);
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
