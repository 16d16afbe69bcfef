#pragma once

#include <map>
#include <string>
#include <utility>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace om {

class Assets;

// Textures of one renderer: pictures of the asset folder and generated ones, each loaded
// once, their hue-shifted copies, and a soft white disc for round shapes.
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
    static constexpr int kDiscSize = 256;

  private:
    // A fresh RGBA copy of the picture, or nullptr.
    SDL_Surface* LoadSurface(const std::string& name);
    SDL_Texture* Upload(SDL_Surface* surface);

    SDL_Renderer* renderer;
    const Assets& assets;
    std::map<std::pair<std::string, int>, SDL_Texture*> textures;  // null: failed to load
    SDL_Texture* disc = nullptr;
};

// Turns the hue of every pixel of a 32-bit RGBA surface by degrees.
void ShiftHue(SDL_Surface* surface, float degrees);

}  // namespace om
