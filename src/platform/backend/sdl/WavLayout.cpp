/*
 * Walks the chunks of a WAV file by seeking from header to header, so samples are never read, only
 * located. ReadWavLayout needs the format chunk before the data chunk and stops at the first data
 * chunk. It fills the layout as it goes, so after a non-empty result the fields may be partly set.
 * PlayableFormat holds the channel and rate limits and writes its reason through error, which must
 * not be null.
 */
#include "platform/backend/sdl/WavLayout.h"

#include <algorithm>
#include <iterator>

namespace om {

namespace {

// Starts at the last byte, the most significant: 0x44 0xAC gives 0xAC, then 0xAC44, or 44100.
uint32_t LittleEndian(const unsigned char* p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

bool ReadAt(SDL_RWops* file, uint64_t at, unsigned char* into, size_t bytes) {
    return SDL_RWseek(file, static_cast<Sint64>(at), RW_SEEK_SET) >= 0 &&
           SDL_RWread(file, into, 1, bytes) == bytes;
}

}  // namespace

std::string ReadWavLayout(SDL_RWops* file, WavLayout* layout) {
    unsigned char head[12] = {};
    if (!ReadAt(file, 0, head, sizeof head) || std::string(head, head + 4) != "RIFF" ||
        std::string(head + 8, head + 12) != "WAVE")
        return "not a WAV file";
    // An unknown size (negative) counts as 0, so the loop is skipped and the file is refused.
    const Sint64 end = SDL_RWsize(file);
    const uint64_t size = end > 0 ? static_cast<uint64_t>(end) : 0;
    uint64_t at = sizeof head;
    bool bFormat = false;
    while (at + 8 <= size) {
        unsigned char chunk[24] = {};
        if (!ReadAt(file, at, chunk, 8))
            break;
        const std::string id(chunk, chunk + 4);
        const uint64_t length = LittleEndian(chunk + 4, 4);
        if (id == "fmt ") {
            if (length < 16 || !ReadAt(file, at + 8, chunk + 8, 16))
                return "bad WAV format chunk";
            // PCM, MS ADPCM, float, A-law, mu-law, IMA ADPCM, or an extensible header.
            layout->encoding = LittleEndian(chunk + 8, 2);
            const uint32_t known[] = {1, 2, 3, 6, 7, 0x11, 0xFFFE};
            if (std::find(std::begin(known), std::end(known), layout->encoding) == std::end(known))
                return "unknown WAV encoding " + std::to_string(layout->encoding);
            layout->channels = LittleEndian(chunk + 10, 2);
            layout->rate = LittleEndian(chunk + 12, 4);
            layout->bits = LittleEndian(chunk + 22, 2);
            std::string why;
            if (!PlayableFormat(layout->channels, layout->rate, &why))
                return why;
            bFormat = true;
        } else if (id == "data") {
            if (!bFormat)
                return "no WAV format before the samples";
            if (length == 0)
                return "no samples";
            // With a 16-byte format chunk first, data starts at 36 and its samples at 44; a length
            // of 100 then needs 144 bytes.
            if (at + 8 + length > size)
                return "cut off (fewer samples than the header says)";
            layout->samplesAt = at + 8;
            layout->samplesSize = length;
            return {};
        }
        // Chunks are padded to an even length: one of 5 bytes advances 8 + 5 + 1 = 14. The 64-bit
        // position keeps a huge 32-bit length from wrapping.
        at += 8 + length + (length & 1);
    }
    return bFormat ? "no samples" : "no WAV format chunk";
}

bool PlayableFormat(uint32_t channels, uint32_t rate, std::string* error) {
    if (channels == 0 || channels > 8) {
        *error = "unplayable channel count " + std::to_string(channels);
        return false;
    }
    if (rate < 1000 || rate > 384000) {
        *error = "unplayable sample rate " + std::to_string(rate) + " Hz";
        return false;
    }
    return true;
}

}  // namespace om
