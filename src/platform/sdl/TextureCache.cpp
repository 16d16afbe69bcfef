/*
 * Turns asset pictures and generated pixel data into SDL textures and keeps them by name and hue
 * step. On a miss, Get loads a surface, turns its hue if asked, uploads it and frees the surface.
 * The cache owns the textures it returns and destroys them with itself, so callers must not. The
 * white disc is drawn in code at its first use.
 */
#include "platform/sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/Assets.h"
#include "platform/Log.h"

namespace om {

namespace {

constexpr const char* kGeneratedPrefix = "gen:";

// Rounds to the nearest 10 degrees and wraps into 0..35. 355 rounds to 36 and wraps to 0; -20
// gives -2, which the last line lifts to 34, because % keeps the sign in C++.
int HueStep(float degrees) {
    int steps = static_cast<int>(std::lround(degrees / 10.0f)) % 36;
    return steps < 0 ? steps + 36 : steps;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* r, const Assets& a) : renderer(r), assets(a) {}

TextureCache::~TextureCache() {
    for (auto& [key, texture] : textures) {
        if (texture)
            SDL_DestroyTexture(texture);
    }
    if (disc)
        SDL_DestroyTexture(disc);
}

SDL_Surface* TextureCache::LoadSurface(const std::string& name) {
    SDL_Surface* loaded = nullptr;
    if (name.rfind(kGeneratedPrefix, 0) == 0) {
        // The store is asked for the full name first, then for the name without "gen:".
        const GeneratedTexture* g = assets.Generated(name);
        if (!g)
            g = assets.Generated(name.substr(std::char_traits<char>::length(kGeneratedPrefix)));
        if (!g || g->width <= 0 || g->height <= 0) {
            DebugLog("No generated texture " + name);
            return nullptr;
        }
        // 0xAABBGGRR words are SDL's ABGR8888, whatever the byte order.
        SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint32_t*>(g->rgba.data()), g->width, g->height, 32, g->width * 4,
            SDL_PIXELFORMAT_ABGR8888);
        if (view) {
            // The view only borrows the stored pixels. Converting makes a copy that owns its own,
            // so ShiftHue can write to it without changing the generated texture.
            loaded = SDL_ConvertSurfaceFormat(view, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(view);
        }
    } else {
        loaded = IMG_Load(assets.Path(name).c_str());
        if (!loaded) {
            DebugLog("Cannot load texture " + name + ": " + IMG_GetError());
            return nullptr;
        }
        // A fixed 32-bit format is needed because ShiftHue reads each pixel as one uint32_t.
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(loaded);
        loaded = converted;
    }
    return loaded;
}

SDL_Texture* TextureCache::Upload(SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

SDL_Texture* TextureCache::Get(const std::string& name, float hueDegrees) {
    // Angles that round to the same step share a texture: 4 degrees finds the entry of 0.
    auto key = std::make_pair(name, HueStep(hueDegrees));
    auto it = textures.find(key);
    if (it != textures.end())
        return it->second;
    SDL_Texture* texture = nullptr;
    if (SDL_Surface* surface = LoadSurface(name)) {
        // The turn uses the rounded step, not the caller's angle, so the pixels match the key
        // whichever angle came first.
        if (key.second != 0)
            ShiftHue(surface, key.second * 10.0f);
        texture = Upload(surface);
        SDL_FreeSurface(surface);
    }
    // A failure is cached as null too, so a missing picture is not loaded again at every call.
    textures[key] = texture;
    return texture;
}

SDL_Texture* TextureCache::Disc() {
    if (disc)
        return disc;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kDiscSize, kDiscSize, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface)
        return nullptr;
    const float r = kDiscSize / 2.0f;
    for (int y = 0; y < kDiscSize; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                y * surface->pitch);
        for (int x = 0; x < kDiscSize; ++x) {
            // Distance from the pixel's centre, hence the 0.5, to the centre of the disc.
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            // Alpha falls from 1 to 0 over the last pixel of the radius. With r = 128, the pixel
            // at x = 0, y = 128 has d of about 127.5, so coverage is about 0.5 and alpha 127.
            float coverage = std::clamp(r - d, 0.0f, 1.0f);
            auto a = static_cast<uint32_t>(std::lround(coverage * 255));
            row[x] = (a << 24) | 0x00FFFFFFu;
        }
    }
    disc = Upload(surface);
    SDL_FreeSurface(surface);
    return disc;
}

// Turns the hue of each pixel in place and keeps its alpha and its largest and smallest
// components, up to rounding. For example (255, 128, 128) turned by 120 degrees has h = 0, then
// 120, so hp = 2 and second = 0; case 2 gives green the chroma, and adding minc back yields (128,
// 255, 128).
void ShiftHue(SDL_Surface* surface, float degrees) {
    if (SDL_MUSTLOCK(surface))
        SDL_LockSurface(surface);
    SDL_PixelFormat* format = surface->format;
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            uint8_t r8, g8, b8, a8;
            SDL_GetRGBA(row[x], format, &r8, &g8, &b8, &a8);
            if (a8 == 0)
                continue;
            float r = r8 / 255.0f, g = g8 / 255.0f, b = b8 / 255.0f;
            float maxc = std::max({r, g, b}), minc = std::min({r, g, b});
            float chroma = maxc - minc;
            if (chroma <= 0)
                continue;  // greys have no hue to turn
            float h;
            // Exact comparison works here because maxc is a copy of one of the three. The hue is
            // counted in sixths of the circle from red, with green at 2 and blue at 4.
            if (maxc == r) {
                h = std::fmod((g - b) / chroma, 6.0f);
            } else if (maxc == g) {
                h = (b - r) / chroma + 2;
            } else {
                h = (r - g) / chroma + 4;
            }
            // fmod keeps the sign, so a hue just below red can still be negative here and is moved
            // up by a full circle.
            h = std::fmod(h * 60.0f + degrees, 360.0f);
            if (h < 0)
                h += 360.0f;
            float hp = h / 60.0f;
            // The middle component rises and falls between neighbouring sixths: it is 0 at hp = 0,
            // half the chroma at 0.5 and all of it at 1.
            float second = chroma * (1 - std::fabs(std::fmod(hp, 2.0f) - 1));
            float rr = 0, gg = 0, bb = 0;
            // The % 6 covers a hue that rounding has brought to exactly 360, which is red again.
            switch (static_cast<int>(hp) % 6) {
                case 0:
                    rr = chroma, gg = second;
                    break;
                case 1:
                    rr = second, gg = chroma;
                    break;
                case 2:
                    gg = chroma, bb = second;
                    break;
                case 3:
                    gg = second, bb = chroma;
                    break;
                case 4:
                    rr = second, bb = chroma;
                    break;
                default:
                    rr = chroma, bb = second;
                    break;
            }
            auto to8 = [&](float v) {
                return static_cast<uint8_t>(std::lround(std::clamp(v + minc, 0.0f, 1.0f) * 255));
            };
            row[x] = SDL_MapRGBA(format, to8(rr), to8(gg), to8(bb), a8);
        }
    }
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
}

}  // namespace om
