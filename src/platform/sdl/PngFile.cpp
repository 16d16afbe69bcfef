#include "platform/sdl/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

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

// An SDL stream that only appends to a byte buffer, so that the encoder never touches the
// file and every byte of it can be written and checked in one place.
SDL_RWops* BufferStream(std::vector<unsigned char>& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw)
        return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(
            static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
        // Only the end, where every write goes, is a place to be.
        return static_cast<Sint64>(
            static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* out = static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1);
        const auto* from = static_cast<const unsigned char*>(data);
        out->insert(out->end(), from, from + size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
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
    // Cleared so that an errno left by something earlier is not reported as the reason for this
    // write.
    errno = 0;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The flush stands before the && so that it runs even after a short write. It pushes out
    // buffered bytes, so a full disk can show here.
    written = std::fflush(file) == 0 && written;
    // Kept before fclose can overwrite it; the errno of the close counts only when everything
    // before it succeeded.
    int why = errno;
    bool closed = std::fclose(file) == 0;
    if (written && !closed)
        why = errno;
    if (written && closed)
        return true;
    RemovePartial(path);
    // EIO stands in when a step failed without setting errno.
    return Fail(error, std::strerror(why ? why : EIO));
}

}  // namespace

SDL_Surface* LoadRgba(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return nullptr;
    // An RGBA PNG already comes in that layout; a copy would double the peak of a 16 MB
    // atlas for nothing.
    if (loaded->format->format != SDL_PIXELFORMAT_ABGR8888 || SDL_MUSTLOCK(loaded)) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(loaded);
        loaded = converted;
    }
    return loaded;
}

bool LoadPng(const std::string& path, PixelImage& image, std::string* error) {
    SDL_Surface* rgba = LoadRgba(path);
    if (!rgba) {
        if (error)
            *error = SDL_GetError();
        return false;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h);
    // Copied by rows, because a surface's pitch may exceed its width while the image has no gaps:
    // at width 4, row 2 starts at pixel 8.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&image.rgba[static_cast<size_t>(y) * rgba->w],
                    static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return true;
}

bool SavePng(const PixelImage& image, const std::string& path, std::string* error) {
    // The view borrows the image's pixels, and freeing it leaves them alone. The const_cast serves
    // only SDL's signature: the format already matches, so WritePng just reads them.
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
    std::vector<unsigned char> bytes;
    SDL_RWops* stream = BufferStream(bytes);
    if (!stream)
        return Fail(error, SDL_GetError());
    if (IMG_SavePNG_RW(surface, stream, 1) != 0)
        return Fail(error, IMG_GetError());
    if (bytes.empty())
        return Fail(error, "the picture encodes to nothing");
    return WriteFile(path, bytes, error);
}

}  // namespace om
