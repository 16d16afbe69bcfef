// The asset readers, one target per kind (ONEMATCH_FUZZ_KIND: png, wav, ttf or ogg): any bytes,
// written as a file of that kind, go through the start's check and, where it passes, the
// reader the game takes the file with (the page reads its clips as Ogg Vorbis).
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzFile.h"
#include "platform/backend/sdl/AssetCheck.h"
#include "platform/backend/sdl/DecodedClip.h"
#include "platform/backend/sdl/PngFile.h"

#ifndef ONEMATCH_FUZZ_KIND
#error "ONEMATCH_FUZZ_KIND must name the kind of asset"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string kind = ONEMATCH_FUZZ_KIND;
    const std::string path = om::fuzz::WriteInput("asset." + kind, data, size);
    if (!om::CheckAssetFile(path).empty())
        return 0;
    if (kind == "png") {
        SDL_FreeSurface(om::LoadRgba(path));
    } else if (kind == "wav" || kind == "ogg") {
        SDL_AudioSpec output{};
        output.format = AUDIO_S16LSB;
        output.channels = 2;
        output.freq = 48000;
        om::DecodedClip clip;
        std::string why;
        om::DecodeClip(path, output, &clip, &why);
    }
    return 0;
}
