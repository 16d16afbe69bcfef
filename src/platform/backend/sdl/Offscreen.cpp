/*
 * Draws the engine's current frame into a memory surface and can write it out as a PNG. Each
 * Render first calls Prepare, which builds the surface, the software renderer on it and the
 * FrameRenderer on that, or keeps them while the screen size is unchanged.
 */
#include "platform/backend/sdl/Offscreen.h"

#include <SDL.h>

#include "platform/backend/sdl/FrameRenderer.h"
#include "platform/backend/sdl/PngFile.h"
#include "platform/scene/Engine.h"

namespace om {

namespace {
bool Fail(std::string* error, const std::string& what) {
    if (error)
        *error = what + ": " + SDL_GetError();
    return false;
}
}  // namespace

OffscreenRenderer::OffscreenRenderer(Engine& e) : engine(e) {}

OffscreenRenderer::~OffscreenRenderer() {
    Release();
}

void OffscreenRenderer::Release() {
    // Taken down in the reverse of the order they were built, as each one uses the next.
    frame.reset();
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (surface)
        SDL_FreeSurface(surface);
    renderer = nullptr;
    surface = nullptr;
}

bool OffscreenRenderer::Prepare(std::string* error) {
    int w = engine.ScreenWidth(), h = engine.ScreenHeight();
    if (surface && surface->w == w && surface->h == h)
        return true;
    Release();
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return Fail(error, "cannot make a frame surface");
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        // Drops the surface as well; if it stayed, the next Prepare would find one of the right
        // size and report success without a renderer.
        Release();
        return Fail(error, "cannot make a software renderer");
    }
    frame = std::make_unique<FrameRenderer>(renderer, engine.GetAssets());
    return true;
}

bool OffscreenRenderer::Render(std::string* error) {
    if (!Prepare(error))
        return false;
    frame->Draw(engine);
    // SDL may queue drawing commands, so the surface's pixels are complete only after this.
    SDL_RenderFlush(renderer);
    return true;
}

bool OffscreenRenderer::RenderToPng(const std::string& path, std::string* error) {
    if (!Render(error))
        return false;
    return WritePng(surface, path, error);
}

bool RenderToPng(Engine& engine, const std::string& path, std::string* error) {
    return OffscreenRenderer(engine).RenderToPng(path, error);
}

}  // namespace om
