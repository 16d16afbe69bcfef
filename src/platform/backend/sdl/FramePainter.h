#pragma once

namespace om {

class Engine;
class TextRenderer;
class TextureCache;
struct DrawList;

// Works out what one frame of the engine draws, into a draw list: the camera's background,
// the world's sprites and particles by sorting order, then every canvas in hierarchy order.
// Pictures and labels come from the renderer's texture cache and text renderer.
class FramePainter {
  public:
    // With bSoftware, corners lie on pixel centres and plain boxes keep no texture, as SDL's
    // software renderer wants.
    FramePainter(bool bSoftware, TextureCache& textures, TextRenderer& text);
    void Paint(const Engine& engine, DrawList& list);

  private:
    bool bSoftware;
    TextureCache& textures;
    TextRenderer& text;
};

}  // namespace om
