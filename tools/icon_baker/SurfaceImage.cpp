/*
 * Carries pictures between SDL surfaces and RgbaImage, and so to and from PNG files. Each surface
 * created here sits in a SurfacePtr, which frees it on early returns too. LoadPng decodes a file
 * and passes the surface to FromSurface; SavePng goes the other way through a new surface.
 */
#include "SurfaceImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

namespace om::tools {

namespace {
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
}  // namespace

RgbaImage FromSurface(SDL_Surface* surface, bool premultiplied) {
    // RGBA32 means bytes in the order R, G, B, A on any endianness. Only this converted copy is
    // freed here; the caller keeps `surface`.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
    if (!rgba) {
        return {};
    }
    SDL_LockSurface(rgba.get());
    RgbaImage image = RgbaImage::FromBytes(static_cast<const uint8_t*>(rgba->pixels), rgba->w,
                                           rgba->h, rgba->pitch, premultiplied);
    SDL_UnlockSurface(rgba.get());
    return image;
}

bool LoadPng(const std::string& path, RgbaImage* out, std::string* error) {
    SurfacePtr loaded(IMG_Load(path.c_str()), &SDL_FreeSurface);
    if (!loaded) {
        *error = path + ": " + IMG_GetError();
        return false;
    }
    *out = FromSurface(loaded.get(), false);
    // FromSurface has no error parameter: an empty image signals a failed conversion, with the
    // reason left in SDL_GetError.
    if (out->Width() == 0) {
        *error = path + ": " + SDL_GetError();
        return false;
    }
    return true;
}

bool SavePng(const RgbaImage& image, const std::string& path, std::string* error) {
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, image.Width(), image.Height(), 32,
                                                  SDL_PIXELFORMAT_RGBA32),
                   &SDL_FreeSurface);
    if (!out) {
        *error = SDL_GetError();
        return false;
    }
    SDL_LockSurface(out.get());
    image.ToBytes(static_cast<uint8_t*>(out->pixels), out->pitch);
    SDL_UnlockSurface(out.get());
    if (IMG_SavePNG(out.get(), path.c_str()) != 0) {
        *error = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace om::tools
