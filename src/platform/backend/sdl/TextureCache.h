#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <SDL_rect.h>

#include "platform/render/Color.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace om {

class Assets;

class HueCycle;
class PicturePrefetch;

// Textures of one renderer: pictures of the asset folder and generated ones, each loaded
// once, and a soft white disc for round shapes. A picture drawn with its hue turned keeps
// one more texture whose pixels are rewritten when the turn moves on, however many turns
// it goes through. A picture of kHalvedFrom px or more on a side (the icon atlases, whose
// 256 px cells are drawn at 112 px or less on a 960 px tall screen) is kept at half its size
// while the output is at most kHalvedUpTo px tall, and loaded again in full once the output
// grows past that (a copy baked at half size is read instead when there is one); Size still gives
// the picture's own size, so its cells keep their places.
class TextureCache {
  public:
    TextureCache(SDL_Renderer* renderer, const Assets& assets);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // "gen:NAME" or a file of the asset folder, its hue turned by hueDegrees (in steps of
    // 10 degrees); nullptr when it cannot be loaded. A picture whose hue is turning (bTurning)
    // is kept only in its turned form, even while the turn is 0. drawnScale, when known, is
    // how many screen pixels one of the picture's own pixels covers where it is drawn: a
    // picture of kHalvedFrom px or more that is drawn at a quarter of its size or less (the
    // theme shop's previews) is kept at a quarter, or at half where half is drawn, and kept
    // larger again once it is drawn larger (see BeginFrame).
    SDL_Texture* Get(const std::string& name, float hueDegrees = 0, bool bTurning = false,
                     float drawnScale = 0);
    // Before a frame is painted: lets go of the textures that a larger copy replaced while
    // the last frame was painted (its quads drawn before then still held them).
    void BeginFrame();
    // A white disc filling the texture, its edge smoothed.
    SDL_Texture* Disc();
    // The turn, in steps of 10 degrees from 0 to 35, that Get draws for hueDegrees.
    static int HueStep(float hueDegrees);
    // The file of a picture's copy baked at half size ("icons/theme0@half.png" beside
    // "icons/theme0.png"), used in its place while halves fit; empty for a generated one.
    static std::string HalfName(const std::string& name);
    // The file Get reads for a picture while the output is outputHeight px tall; a generated
    // one's own name.
    static std::string FileFor(const Assets& assets, const std::string& name, int outputHeight);
    // Pictures decoded ahead, taken in place of reading their files while it is kept;
    // nullptr lets it go (and frees what was not taken).
    void Prefetched(std::unique_ptr<PicturePrefetch> pictures);
    // From now on notes which pictures are drawn (asked for), for ForgetUndrawn.
    void MarkDrawn();
    // Lets go of every texture not drawn since MarkDrawn: the pictures of a scene that is
    // gone. One drawn again later is loaded again.
    void ForgetUndrawn();
    // The file of one cell cut out of a picture, with the picture's pixel around it where it
    // has one ("icons/theme0-cells/512-256.png" for the cell at 512, 256 of
    // "icons/theme0.png"), which a put-off upload reads in place of the whole picture; empty
    // for a generated one.
    static std::string CellName(const std::string& name, int x, int y);
    // The folder of those cells ("icons/theme0-cells"); a picture whose folder has a size.txt
    // (its width and height, "2048 2048") is read from its cells first, and may itself come
    // later.
    static std::string CellFolder(const std::string& name);
    // The picture's own width and height of a texture from Get, whatever size it is kept at.
    bool Size(SDL_Texture* texture, int& width, int& height) const;

    // While uploads are put off, a picture of kHalvedFrom px or more on each side loaded in
    // full gets its pixels into its texture only where Need asks for them (the cells a frame
    // draws, with a pixel around each for smooth scaling) until FinishUploads sends the rest:
    // a browser's first frame needs six cells of the title's 2048 px atlas, not all of it.
    // A picture whose cells are cut out beside it (see CellName) is not even decoded until a
    // region no cell holds is asked for, or until FinishUploads.
    void PutOffUploads() { bPutOff = true; }
    void Need(SDL_Texture* texture, const Rect& source);
    // False while a picture read from its cells has not arrived itself; asked again, it sends
    // what has come since.
    bool FinishUploads();
    static constexpr int kDiscSize = 256;
    static constexpr int kHalvedFrom = 2048;
    static constexpr int kHalvedUpTo = 1100;
    // A hue-turned picture (the title logo, drawn at most 960 of the canvas's 1920 units
    // wide) is turned at half its size, one texel to a pixel or better, while the output is at
    // most this tall: a quarter of the pixels to keep and to turn.
    static constexpr int kTurnedHalvedUpTo = 960;

  private:
    // A fresh RGBA copy of the picture, or nullptr.
    SDL_Surface* LoadSurface(const std::string& name);
    SDL_Texture* Upload(SDL_Surface* surface);
    int OutputHeight() const;  // 0 when unknown
    // Whether the output is small enough for a halved picture.
    bool HalvesFit() const;
    bool TurnedHalvesFit() const;

    struct Halved {
        int width = 0;  // the picture's own size
        int height = 0;
    };
    SDL_Texture* Turned(const std::string& name, int step);
    // The fraction of its own size a large picture drawn at drawnScale is kept at (1, 0.5 or
    // 0.25), at most what the output's height allows; 0 when it is not large or not known.
    float KeepFor(const std::string& name, float drawnScale) const;
    // The picture at that fraction of its own size, read from its copy baked at half size
    // where there is one; nullptr when it cannot be read.
    SDL_Texture* LoadKept(const std::string& name, float keep);

    struct FreeSurface {
        void operator()(SDL_Surface* surface) const;
    };
    struct Cycled {
        // The picture as it is, until its first turn works out the hue of each pixel: the
        // first frame draws it unturned and need not wait for that.
        std::unique_ptr<SDL_Surface, FreeSurface> plain;
        std::unique_ptr<HueCycle> pixels;
        SDL_Texture* texture = nullptr;
        int step = -1;  // the turn the texture holds now
    };
    SDL_Renderer* renderer;
    const Assets& assets;
    std::map<std::string, SDL_Texture*> textures;  // null: failed to load
    std::map<SDL_Texture*, Halved> halved;
    std::vector<SDL_Texture*> replaced;           // let go at the next BeginFrame
    mutable std::map<std::string, bool> hasHalf;  // whether a copy baked at half size is there
    std::map<std::string, Cycled> cycled;         // no pixels: failed to load
    SDL_Texture* disc = nullptr;
    // A texture for a picture with cells beside it, made empty; nullptr when it has none.
    SDL_Texture* FromCells(const std::string& name);
    struct PutOff {
        SDL_Surface* pixels = nullptr;  // null until decoded, for a picture with cells
        int width = 0;
        int height = 0;
        std::string file;  // the picture whose cells are read first
        std::vector<SDL_Rect> sent;
    };
    std::map<SDL_Texture*, PutOff> putOff;
    bool bPutOff = false;
    std::unique_ptr<PicturePrefetch> prefetch;
    bool bMarking = false;
    std::set<std::string> drawn;  // since MarkDrawn
};

}  // namespace om
