#pragma once

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace om {

class Engine;
class FrameRenderer;

// Software rendering into memory, without any window or display, at the engine's screen
// size. Keeps its textures between frames.
class OffscreenRenderer {
  public:
    explicit OffscreenRenderer(Engine& engine);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // Draws the current frame and writes it as a PNG file.
    bool RenderToPng(const std::string& path, std::string* error);
    // Draws the current frame; the pixels stay in Surface().
    bool Render(std::string* error);
    SDL_Surface* Surface() const { return surface; }

  private:
    bool Prepare(std::string* error);
    void Release();
    Engine& engine;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<FrameRenderer> frame;
};

// One frame of the engine, drawn in software and written as a PNG file.
bool RenderToPng(Engine& engine, const std::string& path, std::string* error);

}  // namespace om
