#include "platform/backend/sdl/PngFile.h"

#include <SDL.h>

#define STBI_NO_STDIO
#include <stb_image.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace om {

namespace {

bool Fail(std::string* error, const std::string& why) {
    if (error)
        *error = why;
    return false;
}

// The decoder reads through an SDL stream, so the file's bytes are never held whole.
int ReadStream(void* user, char* data, int size) {
    return static_cast<int>(SDL_RWread(static_cast<SDL_RWops*>(user), data, 1, size));
}

void SkipStream(void* user, int n) {
    SDL_RWseek(static_cast<SDL_RWops*>(user), n, RW_SEEK_CUR);
}

int StreamAtEnd(void* user) {
    auto* rw = static_cast<SDL_RWops*>(user);
    const Sint64 at = SDL_RWtell(rw), size = SDL_RWsize(rw);
    return at < 0 || size < 0 || at >= size;
}

void AppendBytes(void* user, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(user);
    const auto* from = static_cast<const unsigned char*>(data);
    out->insert(out->end(), from, from + size);
}

// Removes what a failed write left, when it is a file of its own (not a device, a pipe, or
// a link to something else).
void RemovePartial(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::regular)
        std::filesystem::remove(path, ec);
}

bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes,
               std::string* error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return Fail(error, std::strerror(errno));
    errno = 0;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    written = std::fflush(file) == 0 && written;
    int why = errno;
    bool closed = std::fclose(file) == 0;
    if (written && !closed)
        why = errno;
    if (written && closed)
        return true;
    RemovePartial(path);
    return Fail(error, std::strerror(why ? why : EIO));
}

// Every chunk of the file lies within it, up to its end chunk: the decoder makes room for a
// chunk before it reads it, and a damaged length had it ask for gigabytes (found by the
// fuzzer). Reads only the chunks' heads, and leaves the stream where it found it.
bool ChunksFit(SDL_RWops* rw) {
    const Sint64 start = SDL_RWtell(rw), size = SDL_RWsize(rw);
    Sint64 at = start + 8;  // after the signature
    bool bEnd = false;
    while (!bEnd && at + 12 <= size) {
        unsigned char head[8];
        if (SDL_RWseek(rw, at, RW_SEEK_SET) < 0 || SDL_RWread(rw, head, 1, 8) != 8)
            break;
        const Sint64 length = (Sint64{head[0]} << 24) | (Sint64{head[1]} << 16) |
                              (Sint64{head[2]} << 8) | Sint64{head[3]};
        if (length > size - at - 12)
            break;
        bEnd = std::memcmp(head + 4, "IEND", 4) == 0;
        at += 12 + length;
    }
    SDL_RWseek(rw, start, RW_SEEK_SET);
    return bEnd;
}

}  // namespace

SDL_Surface* LoadRgba(const std::string& path, int largestSide) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw)
        return nullptr;
    const stbi_io_callbacks io = {ReadStream, SkipStream, StreamAtEnd};
    int w = 0, h = 0, channels = 0;
    if (!ChunksFit(rw)) {
        SDL_RWclose(rw);
        SDL_SetError("a PNG chunk runs past the end of the file");
        return nullptr;
    }
    if (stbi_info_from_callbacks(&io, rw, &w, &h, &channels) &&
        (w > largestSide || h > largestSide)) {
        SDL_RWclose(rw);
        SDL_SetError("a picture of %dx%d, over %d px a side", w, h, largestSide);
        return nullptr;
    }
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    // Every picture comes out as RGBA bytes, which is SDL's ABGR8888 in memory.
    stbi_uc* pixels = stbi_load_from_callbacks(&io, rw, &w, &h, &channels, 4);
    SDL_RWclose(rw);
    if (!pixels) {
        SDL_SetError("%s", stbi_failure_reason());
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        stbi_image_free(pixels);
        return nullptr;
    }
    // The surface owns the decoded pixels (allocated through SDL), so the picture is never
    // copied: SDL_FreeSurface frees them.
    surface->flags &= ~SDL_PREALLOC;
    return surface;
}

bool LoadPng(const std::string& path, PixelImage& image, std::string* error) {
    constexpr int kLargestFrame = 8192;
    SDL_Surface* rgba = LoadRgba(path, kLargestFrame);
    if (!rgba) {
        if (error)
            *error = SDL_GetError();
        return false;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&image.rgba[static_cast<size_t>(y) * rgba->w],
                    static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return true;
}

bool SavePng(const PixelImage& image, const std::string& path, std::string* error) {
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_ABGR8888);
    if (!view)
        return Fail(error, SDL_GetError());
    bool ok = WritePng(view, path, error);
    SDL_FreeSurface(view);
    return ok;
}

bool WritePng(SDL_Surface* surface, const std::string& path, std::string* error) {
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_ABGR8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba)
        return Fail(error, SDL_GetError());
    std::vector<unsigned char> bytes;
    const bool locked = SDL_LockSurface(rgba) == 0;
    const int encoded = locked && stbi_write_png_to_func(AppendBytes, &bytes, rgba->w, rgba->h, 4,
                                                         rgba->pixels, rgba->pitch);
    if (locked)
        SDL_UnlockSurface(rgba);
    if (rgba != surface)
        SDL_FreeSurface(rgba);
    if (!encoded || bytes.empty())
        return Fail(error, "the picture encodes to nothing");
    return WriteFile(path, bytes, error);
}

}  // namespace om
