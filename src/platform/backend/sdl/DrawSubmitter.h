#pragma once

struct SDL_Renderer;

namespace om {

struct DrawList;

// Sends a frame's draw list to an SDL renderer.
class DrawSubmitter {
  public:
    explicit DrawSubmitter(SDL_Renderer* r) : renderer(r) {}
    void Submit(const DrawList& list) const;

  private:
    SDL_Renderer* renderer;
};

}  // namespace om
