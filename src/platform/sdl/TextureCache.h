#pragma once

#include <map>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace om {

class Assets;

class HueCycle;

// Textures of one renderer: pictures of the asset folder and generated ones, each loaded
// once, and a soft white disc for round shapes. A picture drawn with its hue turned keeps
// one more texture whose pixels are rewritten when the turn moves on, however many turns
// it goes through.
class TextureCache {
  public:
    TextureCache(SDL_Renderer* renderer, const Assets& assets);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // "gen:NAME" or a file of the asset folder, its hue turned by hueDegrees (in steps of
    // 10 degrees); nullptr when it cannot be loaded.
    SDL_Texture* Get(const std::string& name, float hueDegrees = 0);
    // A white disc filling the texture, its edge smoothed.
    SDL_Texture* Disc();
    // The turn, in steps of 10 degrees from 0 to 35, that Get draws for hueDegrees.
    static int HueStep(float hueDegrees);
    static constexpr int kDiscSize = 256;

  private:
    // A fresh RGBA copy of the picture, or nullptr.
    SDL_Surface* LoadSurface(const std::string& name);
    SDL_Texture* Upload(SDL_Surface* surface);
    SDL_Texture* Turned(const std::string& name, int step);

    struct Cycled {
        std::unique_ptr<HueCycle> pixels;
        SDL_Texture* texture = nullptr;
        int step = -1;  // the turn the texture holds now
    };
    SDL_Renderer* renderer;
    const Assets& assets;
    std::map<std::string, SDL_Texture*> textures;  // null: failed to load
    std::map<std::string, Cycled> cycled;          // no pixels: failed to load
    SDL_Texture* disc = nullptr;
};

}  // namespace om
