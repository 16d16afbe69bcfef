#pragma once

#include <memory>

struct SDL_Renderer;

namespace om {

class Assets;
class Engine;
class TextureCache;
class TextRenderer;

// Draws one frame of the engine onto an SDL renderer: the camera's background, the world's
// sprites and particles by sorting order, then every canvas in hierarchy order.
class FrameRenderer {
  public:
    // The assets are the engine's; both must outlive the renderer.
    FrameRenderer(SDL_Renderer* renderer, const Assets& assets);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    void Draw(const Engine& engine);
    SDL_Renderer* Renderer() const { return renderer; }

  private:
    SDL_Renderer* renderer;
    bool bSoftware = false;
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<TextRenderer> text;
};

}  // namespace om
