#pragma once

#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace om {

class Assets;
class Engine;
struct DrawList;
class PicturePrefetch;
class TextureCache;
class TextRenderer;

// Draws the engine's frames onto an SDL renderer: each frame painted into a draw list
// (FramePainter), compared with the one last shown, and submitted (DrawSubmitter) when it
// differs. It keeps the renderer's pictures and labels, and lets go of a gone scene's.
class FrameRenderer {
  public:
    // The assets are the engine's; both must outlive the renderer.
    FrameRenderer(SDL_Renderer* renderer, const Assets& assets);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // The files of the asset folder that the pictures the engine's objects show now come
    // from, for an output outputHeight px tall: what the next frame will read.
    static std::vector<std::string> PictureFiles(const Engine& engine, const Assets& assets,
                                                 int outputHeight);
    // Pictures decoded ahead for the next frame; what it does not take is freed after it.
    void Prefetched(std::unique_ptr<PicturePrefetch> pictures);

    // Prepare, then Submit.
    void Draw(const Engine& engine);
    // Works out the engine's frame without drawing it; true when it differs from the frame
    // last submitted (or none was).
    bool Prepare(const Engine& engine);
    // Sends the prepared frame to the renderer.
    void Submit();
    // Until FinishUploads, the big pictures get into their textures only where frames draw
    // from them (see TextureCache::PutOffUploads).
    void PutOffUploads();
    // False while some of them have yet to arrive.
    bool FinishUploads();
    // The last submitted frame may no longer be what the window shows (exposed, resized).
    void Forget() { bShownValid = false; }
    SDL_Renderer* Renderer() const { return renderer; }
    // The frames after a scene change that tell its pictures and labels from those of the
    // scene before, which are let go after them.
    static constexpr int kSettleFrames = 30;

  private:
    SDL_Renderer* renderer;
    std::unique_ptr<DrawList> prepared;
    std::unique_ptr<DrawList> shown;
    bool bShownValid = false;
    bool bSoftware = false;
    bool bPrefetched = false;
    std::string scene;
    int settleFrames = 0;
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<TextRenderer> text;
};

}  // namespace om
