/*
 * Gives a picture name its texture, loaded at the first draw and kept at full, half or quarter
 * size as the output's height and the drawn scale allow. Get sends hue-turned pictures to Turned
 * and serves the rest from the plain textures, while halved remembers the full size of those kept
 * smaller. While uploads are put off, big pictures get empty textures that Need fills region by
 * region and FinishUploads completes. BeginFrame must run between frames, as it destroys textures
 * the last frame's quads may hold. Pictures not drawn between MarkDrawn and ForgetUndrawn are
 * dropped.
 */
#include "platform/backend/sdl/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string_view>

#include "platform/backend/sdl/HueCycle.h"
#include "platform/backend/sdl/PicturePrefetch.h"
#include "platform/backend/sdl/PngFile.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Log.h"

namespace om {

namespace {

constexpr const char* kGeneratedPrefix = Assets::kGeneratedPrefix;

// A copy at half the size, each pixel the mean of four weighted by their alpha, so that the
// colour of a transparent neighbour does not darken an icon's rim; nullptr when out of memory.
SDL_Surface* HalfSize(const SDL_Surface* source) {
    // An odd last column or row is dropped: 5 x 3 becomes 2 x 1. The source must hold four bytes a
    // pixel with alpha in the top byte, as ABGR8888 does.
    const int w = source->w / 2, h = source->h / 2;
    SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!half)
        return nullptr;
    for (int y = 0; y < h; ++y) {
        const auto* in0 = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(source->pixels) + 2 * y * source->pitch);
        const auto* in1 = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(in0) +
                                                            source->pitch);
        auto* out =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(half->pixels) + y * half->pitch);
        for (int x = 0; x < w; ++x) {
            const uint32_t p[4] = {in0[2 * x], in0[2 * x + 1], in1[2 * x], in1[2 * x + 1]};
            uint32_t alpha = 0, sum[3] = {0, 0, 0};
            for (uint32_t q : p) {
                uint32_t a = q >> 24;
                alpha += a;
                for (int c = 0; c < 3; ++c)
                    sum[c] += ((q >> (8 * c)) & 0xFF) * a;
            }
            // One opaque red pixel among three transparent ones gives alpha (255 + 2) / 4 = 64,
            // and its red stays 255 because the sum is divided by the alpha, not by four. Four
            // transparent pixels skip that division, which would be by zero.
            uint32_t word = ((alpha + 2) / 4) << 24;
            if (alpha > 0) {
                for (int c = 0; c < 3; ++c)
                    word |= ((sum[c] + alpha / 2) / alpha) << (8 * c);
            }
            out[x] = word;
        }
    }
    return half;
}

// The picture's width and height that its cell folder's size.txt gives ("2048 2048"): the
// picture itself may not have arrived.
bool CellPictureSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path);
    constexpr int kMost = 1 << 15;
    // A missing file or anything but two numbers fails the read and gives false; so does a side
    // outside 1 to 32768.
    return static_cast<bool>(in >> width >> height) && width > 0 && width <= kMost && height > 0 &&
           height <= kMost;
}

// Every picture's texture blends and scales smoothly; null stays null.
SDL_Texture* Blended(SDL_Texture* texture) {
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

}  // namespace

std::string TextureCache::HalfName(const std::string& name) {
    constexpr std::string_view kPng = ".png";
    if (name.rfind(kGeneratedPrefix, 0) == 0 || name.size() <= kPng.size() ||
        name.compare(name.size() - kPng.size(), kPng.size(), kPng) != 0)
        return {};
    return name.substr(0, name.size() - kPng.size()) + "@half.png";
}

// HalfName serves as the test for a plain .png name; "ui/a.png" gives "ui/a-cells".
std::string TextureCache::CellFolder(const std::string& name) {
    if (HalfName(name).empty())
        return {};
    return name.substr(0, name.size() - 4) + "-cells";
}

std::string TextureCache::CellName(const std::string& name, int x, int y) {
    const std::string folder = CellFolder(name);
    if (folder.empty())
        return {};
    return folder + "/" + std::to_string(x) + "-" + std::to_string(y) + ".png";
}

// Rounds to steps of ten degrees, 0 to 35: 355 rounds to 36 and wraps to 0, and -15 rounds to -2,
// which becomes 34.
int TextureCache::HueStep(float degrees) {
    int steps = static_cast<int>(std::lround(degrees / 10.0f)) % 36;
    return steps < 0 ? steps + 36 : steps;
}

std::string TextureCache::FileFor(const Assets& assets, const std::string& name, int outputHeight) {
    if (name.rfind(kGeneratedPrefix, 0) == 0)
        return name;
    const std::string halfFile = HalfName(name);
    if (!halfFile.empty() && outputHeight > 0 && outputHeight <= kHalvedUpTo &&
        assets.Exists(halfFile))
        return halfFile;
    return name;
}

TextureCache::TextureCache(SDL_Renderer* r, const Assets& a) : renderer(r), assets(a) {}

void TextureCache::Prefetched(std::unique_ptr<PicturePrefetch> pictures) {
    prefetch = std::move(pictures);
}

TextureCache::~TextureCache() {
    // The textures that key putOff belong to textures, so just their pixels are freed here;
    // BeginFrame at the end destroys the ones still waiting in replaced.
    for (auto& [texture, entry] : putOff)
        SDL_FreeSurface(entry.pixels);
    for (auto& [key, texture] : textures) {
        if (texture)
            SDL_DestroyTexture(texture);
    }
    for (auto& [key, entry] : cycled) {
        if (entry.texture)
            SDL_DestroyTexture(entry.texture);
    }
    if (disc)
        SDL_DestroyTexture(disc);
    BeginFrame();
}

// The caller owns the surface. A prefetched picture is taken first; without one the file is read
// here.
SDL_Surface* TextureCache::LoadSurface(const std::string& name) {
    SDL_Surface* loaded = prefetch ? prefetch->Take(name) : nullptr;
    if (!loaded)
        loaded = LoadPicture(assets, name);
    if (!loaded && name.rfind(kGeneratedPrefix, 0) == 0)
        DebugLog("No generated texture " + name);
    else if (!loaded)
        DebugLog("Cannot load texture " + name + ": " + SDL_GetError());
    return loaded;
}

SDL_Texture* TextureCache::Upload(SDL_Surface* surface) {
    return Blended(SDL_CreateTextureFromSurface(renderer, surface));
}

int TextureCache::OutputHeight() const {
    int w = 0, h = 0;
    return SDL_GetRendererOutputSize(renderer, &w, &h) == 0 ? h : 0;
}

bool TextureCache::HalvesFit() const {
    const int h = OutputHeight();
    return h > 0 && h <= kHalvedUpTo;
}

bool TextureCache::TurnedHalvesFit() const {
    const int h = OutputHeight();
    return h > 0 && h <= kTurnedHalvedUpTo;
}

bool TextureCache::Size(SDL_Texture* texture, int& width, int& height) const {
    // A halved texture reports the full picture's size, so callers need not know how it is kept.
    if (auto it = halved.find(texture); it != halved.end()) {
        width = it->second.width;
        height = it->second.height;
        return true;
    }
    return texture && SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) == 0;
}

void TextureCache::MarkDrawn() {
    bMarking = true;
    drawn.clear();
}

void TextureCache::ForgetUndrawn() {
    if (!bMarking)
        return;
    // The plain and the turned pictures alike: textureOf gives an entry's texture.
    auto forget = [this](auto& entries, auto textureOf) {
        for (auto it = entries.begin(); it != entries.end();) {
            if (drawn.count(it->first)) {
                ++it;
                continue;
            }
            if (SDL_Texture* texture = textureOf(it->second)) {
                halved.erase(texture);
                // An upload still put off goes with its texture, so that nothing is sent to
                // it once its file arrives.
                if (auto waiting = putOff.find(texture); waiting != putOff.end()) {
                    SDL_FreeSurface(waiting->second.pixels);
                    putOff.erase(waiting);
                }
                SDL_DestroyTexture(texture);
            }
            it = entries.erase(it);
        }
    };
    forget(textures, [](SDL_Texture* texture) { return texture; });
    forget(cycled, [](const Cycled& entry) { return entry.texture; });
    bMarking = false;
    drawn.clear();
}

// Returns the share of the full size to keep, or 0 to leave the choice to Get's ordinary path. A
// scale of 0.3 keeps 0.5, one of 0.2 keeps 0.25, and 0.8 keeps 1, or 0.5 where halves fit the
// output.
float TextureCache::KeepFor(const std::string& name, float drawnScale) const {
    if (drawnScale <= 0 || bPutOff)
        return 0;
    auto known = hasHalf.find(name);
    if (known == hasHalf.end()) {
        const std::string half = HalfName(name);
        known = hasHalf.emplace(name, !half.empty() && assets.Exists(half)).first;
    }
    if (!known->second)
        return 0;
    float keep = drawnScale > 0.5f ? 1.0f : drawnScale > 0.25f ? 0.5f : 0.25f;
    return HalvesFit() ? std::min(keep, 0.5f) : keep;
}

SDL_Texture* TextureCache::LoadKept(const std::string& name, float keep) {
    SDL_Surface* surface = LoadSurface(keep < 1 ? HalfName(name) : name);
    if (!surface)
        return nullptr;
    const int w = keep < 1 ? 2 * surface->w : surface->w,
              h = keep < 1 ? 2 * surface->h : surface->h;
    // For a full width of 512 and a keep of 0.25, the half file of 256 was read, w is 512 again,
    // and one halving reaches 128. If memory runs out the loop stops and the larger copy is used.
    while (surface->w > w * keep) {
        SDL_Surface* half = HalfSize(surface);
        if (!half)
            break;
        SDL_FreeSurface(surface);
        surface = half;
    }
    SDL_Texture* texture = Upload(surface);
    if (texture && surface->w != w)
        halved[texture] = {w, h};
    SDL_FreeSurface(surface);
    return texture;
}

void TextureCache::BeginFrame() {
    // Call this once the last frame's quads are drawn; they may still hold these textures.
    for (SDL_Texture* texture : replaced)
        SDL_DestroyTexture(texture);
    replaced.clear();
}

SDL_Texture* TextureCache::Get(const std::string& name, float hueDegrees, bool bTurning,
                               float drawnScale) {
    if (bMarking)
        drawn.insert(name);
    int step = HueStep(hueDegrees);
    // A picture that was once turned stays with Turned at step 0 too, until it is forgotten.
    if (step != 0 || bTurning || cycled.count(name))
        return Turned(name, step);
    const float keep = KeepFor(name, drawnScale);
    auto it = textures.find(name);
    if (it != textures.end() && it->second && keep > 0) {
        // Drawn larger than it is kept: a larger copy from now on. Quads of this frame may
        // hold the smaller one, which goes before the next frame.
        auto kept = halved.find(it->second);
        int w = 0, h = 0;
        // The kept texture is too small when, say, it is 128 of 512 wide and a keep of 0.5 asks
        // for 256. If the larger load fails, the small one stays in use.
        if (kept != halved.end() && SDL_QueryTexture(it->second, nullptr, nullptr, &w, &h) == 0 &&
            w < kept->second.width * keep) {
            if (SDL_Texture* larger = LoadKept(name, keep)) {
                halved.erase(kept);
                replaced.push_back(it->second);
                it->second = larger;
            }
        }
        return it->second;
    }
    // Taken just where the drawn scale allows a smaller copy than the output's height alone would:
    // below 0.5 where halves fit, below 1 elsewhere.
    if (it == textures.end() && keep > 0 && keep < (HalvesFit() ? 0.5f : 1.0f)) {
        SDL_Texture* texture = LoadKept(name, keep);
        textures[name] = texture;
        return texture;
    }
    // A null entry marks a picture that failed to load and is returned as it is, so the file is
    // not tried again at each draw.
    if (it != textures.end()) {
        // Only a grown output reloads, and it does so at the first draw of the picture in a
        // frame, before any of that frame's quads holds the texture.
        if (!it->second || !halved.count(it->second) || HalvesFit())
            return it->second;
        halved.erase(it->second);
        SDL_DestroyTexture(it->second);
        textures.erase(it);
    }
    // Cells hold full-size pixels, so they are tried just where halves do not fit, and while
    // uploads are put off.
    SDL_Texture* texture = bPutOff && !HalvesFit() ? FromCells(name) : nullptr;
    if (texture) {
        textures[name] = texture;
        return texture;
    }
    // A copy baked at half size beside the picture spares decoding it in full; an asset
    // folder without one halves the full picture here.
    const std::string file = FileFor(assets, name, OutputHeight());
    if (!file.empty() && file != name) {
        if (SDL_Surface* surface = LoadSurface(file)) {
            texture = Upload(surface);
            if (texture)
                halved[texture] = {2 * surface->w, 2 * surface->h};
            SDL_FreeSurface(surface);
        }
    }
    SDL_Surface* surface = texture ? nullptr : LoadSurface(name);
    if (surface) {
        const int w = surface->w, h = surface->h;
        if (std::min(w, h) >= kHalvedFrom && HalvesFit()) {
            if (SDL_Surface* half = HalfSize(surface)) {
                SDL_FreeSurface(surface);
                surface = half;
            }
        }
        // An unchanged width tells that the picture was not halved. putOff takes the surface over,
        // hence the null; if the texture cannot be made, the surface falls through to the direct
        // upload.
        if (bPutOff && surface->w == w && std::min(w, h) >= kHalvedFrom) {
            // Made empty: Need sends the cells a frame draws, FinishUploads the rest.
            texture = Blended(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                                SDL_TEXTUREACCESS_STATIC, w, h));
            if (texture) {
                putOff[texture] = {surface, w, h, {}, {}};
                surface = nullptr;
            }
        }
        if (surface) {
            texture = Upload(surface);
            if (texture && surface->w != w)
                halved[texture] = {w, h};
            SDL_FreeSurface(surface);
        }
    }
    textures[name] = texture;
    return texture;
}

SDL_Texture* TextureCache::FromCells(const std::string& name) {
    const std::string folder = CellFolder(name);
    int w = 0, h = 0;
    if (folder.empty() || !assets.Exists(folder + "/size.txt") ||
        !CellPictureSize(assets.Path(folder + "/size.txt"), w, h) || std::min(w, h) < kHalvedFrom)
        return nullptr;
    SDL_Texture* texture = Blended(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h));
    // The entry has a file name but no pixels, which tells Need to look for cells and
    // FinishUploads to load the file.
    if (texture)
        putOff[texture] = {nullptr, w, h, name, {}};
    return texture;
}

void TextureCache::Need(SDL_Texture* texture, const Rect& source) {
    auto it = putOff.find(texture);
    if (it == putOff.end())
        return;
    PutOff& entry = it->second;
    // A pixel more on each side: smooth scaling reads the neighbours of the cell's edge.
    const int x0 = std::max(0, static_cast<int>(std::floor(source.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(source.y)) - 1);
    const int x1 = std::min(entry.width, static_cast<int>(std::ceil(source.x + source.w)) + 1);
    const int y1 = std::min(entry.height, static_cast<int>(std::ceil(source.y + source.h)) + 1);
    // A source from 64 to 128 has become 63 to 129; at the picture's left edge it is clipped, so 0
    // to 64 becomes 0 to 65. A source outside the picture comes out empty and is skipped here.
    if (x1 <= x0 || y1 <= y0)
        return;
    // One earlier region must cover the cell whole; two that cover it together do not count, and
    // it is sent again.
    for (const SDL_Rect& r : entry.sent) {
        if (x0 >= r.x && y0 >= r.y && x1 <= r.x + r.w && y1 <= r.y + r.h)
            return;
    }
    const SDL_Rect cell{x0, y0, x1 - x0, y1 - y0};
    if (!entry.pixels) {
        // A cell cut out beside the picture, the same pixel around it, spares decoding the
        // whole picture; any other region needs it.
        const std::string cellFile =
            source.x == std::floor(source.x) && source.y == std::floor(source.y)
                ? CellName(entry.file, static_cast<int>(source.x), static_cast<int>(source.y))
                : std::string();
        SDL_Surface* cut =
            !cellFile.empty() && assets.Exists(cellFile) ? LoadSurface(cellFile) : nullptr;
        // The cut must have the clipped size with its border, else its pixels would land shifted;
        // with a cut of another size the whole picture is decoded.
        const bool bFits = cut && cut->w == cell.w && cut->h == cell.h;
        if (bFits && SDL_UpdateTexture(texture, &cell, cut->pixels, cut->pitch) == 0)
            entry.sent.push_back(cell);
        if (cut)
            SDL_FreeSurface(cut);
        if (bFits)
            return;
        DebugLog("Decoding " + entry.file + " whole before the first frame: no cell cut out at " +
                 std::to_string(static_cast<int>(source.x)) + ", " +
                 std::to_string(static_cast<int>(source.y)));
        // Kept in the entry, so later regions come from memory; freed by FinishUploads,
        // ForgetUndrawn or the destructor.
        entry.pixels = LoadSurface(entry.file);
        if (!entry.pixels)
            return;
    }
    const SDL_Surface* pixels = entry.pixels;
    const auto* first = static_cast<const uint8_t*>(pixels->pixels) + y0 * pixels->pitch + x0 * 4;
    if (SDL_UpdateTexture(texture, &cell, first, pixels->pitch) == 0)
        entry.sent.push_back(cell);
}

// From here on Get uploads at once. Call again while this returns false: some picture's file has
// not come yet, and its cells remain in use meanwhile.
bool TextureCache::FinishUploads() {
    bPutOff = false;
    for (auto it = putOff.begin(); it != putOff.end();) {
        PutOff& entry = it->second;
        // A picture read from its cells may come after them (a page's later package).
        if (!entry.pixels && !assets.Exists(entry.file)) {
            ++it;
            continue;
        }
        if (!entry.pixels)
            entry.pixels = LoadSurface(entry.file);
        // The whole picture is sent, over cells sent before. If it failed to load, the entry goes
        // all the same and the texture keeps the cells it has.
        if (entry.pixels) {
            SDL_UpdateTexture(it->first, nullptr, entry.pixels->pixels, entry.pixels->pitch);
            SDL_FreeSurface(entry.pixels);
        }
        it = putOff.erase(it);
    }
    return putOff.empty();
}

// Keeps one texture per name and rewrites it when the step changes. An entry whose load failed
// stays without a texture, so later draws get null without another try until it is forgotten.
SDL_Texture* TextureCache::Turned(const std::string& name, int step) {
    auto [it, isNew] = cycled.try_emplace(name);
    Cycled& entry = it->second;
    bool bMake = isNew;
    if (entry.texture && halved.count(entry.texture) && !TurnedHalvesFit()) {
        // Grown past what the half covers: made again in full, as an atlas is.
        halved.erase(entry.texture);
        SDL_DestroyTexture(entry.texture);
        entry = Cycled{};
        bMake = true;
    }
    if (bMake) {
        if (SDL_Surface* surface = LoadSurface(name)) {
            const int w = surface->w, h = surface->h;
            if (TurnedHalvesFit() && w >= 2 && h >= 2) {
                if (SDL_Surface* half = HalfSize(surface)) {
                    SDL_FreeSurface(surface);
                    surface = half;
                }
            }
            const bool bHalved = surface->w != w;
            entry.plain.reset(surface);
            entry.texture =
                Blended(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                          SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h));
            if (entry.texture && bHalved)
                halved[entry.texture] = {w, h};
        }
    }
    if ((!entry.pixels && !entry.plain) || !entry.texture)
        return nullptr;
    if (entry.step != step) {
        // The HueCycle is built at the first step other than 0, from the plain pixels, which are
        // then released; from then on step 0 goes through it as well.
        if (step != 0 && !entry.pixels) {
            const SDL_Surface* plain = entry.plain.get();
            entry.pixels = std::make_unique<HueCycle>(static_cast<const uint32_t*>(plain->pixels),
                                                      plain->w, plain->h, plain->pitch);
            entry.plain.reset();
        }
        if (entry.pixels) {
            void* pixels = nullptr;
            int pitch = 0;
            // Returning before entry.step is set makes the next draw try again; until then the
            // texture shows the old step.
            if (SDL_LockTexture(entry.texture, nullptr, &pixels, &pitch) != 0)
                return entry.texture;
            entry.pixels->Turn(step * 10.0f, static_cast<uint32_t*>(pixels), pitch);
            SDL_UnlockTexture(entry.texture);
        } else if (SDL_UpdateTexture(entry.texture, nullptr, entry.plain->pixels,
                                     entry.plain->pitch) != 0) {
            return entry.texture;
        }
        entry.step = step;
    }
    return entry.texture;
}

void TextureCache::FreeSurface::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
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
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            // Alpha falls from 1 to 0 over the last pixel before the rim: a centre half a pixel
            // inside covers 0.5, so 127.5 rounds to 128. The colour stays white at alpha 0 too, so
            // smooth scaling does not darken the rim.
            float coverage = std::clamp(r - d, 0.0f, 1.0f);
            auto a = static_cast<uint32_t>(std::lround(coverage * 255));
            row[x] = (a << 24) | 0x00FFFFFFu;
        }
    }
    disc = Upload(surface);
    SDL_FreeSurface(surface);
    return disc;
}

}  // namespace om
