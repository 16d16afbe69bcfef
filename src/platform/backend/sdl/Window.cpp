#include "platform/backend/sdl/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/automation/Automation.h"
#include "platform/backend/sdl/FrameRenderer.h"
#include "platform/backend/sdl/PicturePrefetch.h"
#include "platform/backend/sdl/PngFile.h"
#include "platform/backend/sdl/TargetLoop.h"
#include "platform/backend/sdl/WindowLoop.h"
#include "platform/scene/Engine.h"

namespace om {

namespace {

// The renderer of the running window, for screenshots.
SDL_Renderer* activeRenderer = nullptr;

}  // namespace

int RunWindowed(Engine& engine, const WindowOptions& options, Automation* automation) {
    // Mouse clicks also arrive as a finger, as on a phone; never ask SDL for its finger
    // count, which on X11 resets its touch devices.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // A phone's back key comes to the game as a key, which then decides what it means,
    // instead of the system closing the game at once.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "onematch: cannot start video: %s\n", SDL_GetError());
        return 1;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | TargetLoop::PrepareWindow();
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window =
        SDL_CreateWindow("OneMatch", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, options.width), std::max(1, options.height), flags);
    // The first frame's pictures are decoded while the renderer is made, which mostly waits on
    // the driver. Not sooner: beside a decoding thread, making the window itself took 6 ms
    // instead of 1.
    auto pictures = std::make_unique<PicturePrefetch>(
        engine.GetAssets(),
        PicturePrefetch::kDecodesAhead
            ? FrameRenderer::PictureFiles(engine, engine.GetAssets(), std::max(1, options.height))
            : std::vector<std::string>{});
    SDL_Renderer* renderer = nullptr;
    if (window)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (window && !renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "onematch: cannot open the window: %s\n", SDL_GetError());
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 1;
    }
    activeRenderer = renderer;
    // What arrives on a connection ends the loop's wait for input, from the network's thread.
    engine.SetWake([] {
        SDL_Event wake{};
        wake.type = SDL_USEREVENT;
        SDL_PushEvent(&wake);
    });
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name)
        engine.Log(std::string("Window renderer: ") + info.name);
    auto loop = std::make_unique<WindowLoop>(TargetLoop::Make(automation != nullptr), engine,
                                             window, renderer, automation,
                                             options.afterFirstPresent, std::move(pictures));
    loop->Start();
    // A page's loop outlives this call: the browser runs it after main has given control
    // back, and what follows runs only on a desktop.
    RunFrames(std::move(loop));
    if (automation)
        automation->Abandon("the window closed");
    activeRenderer = nullptr;
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 0;
}

bool HasDisplay(std::string* why) {
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return true;
#if defined(__linux__) && !defined(__ANDROID__)
    auto Unset = [](const char* name) {
        const char* value = SDL_getenv(name);
        return !value || !*value;
    };
    if (Unset("SDL_VIDEODRIVER") && Unset("DISPLAY") && Unset("WAYLAND_DISPLAY")) {
        if (why)
            *why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
#endif
    // Video stays up for the window that follows: connecting to the display twice would
    // cost the start a second connection.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (why)
            *why = SDL_GetError();
        return false;
    }
    return true;
}

bool SaveWindowFrame(const std::string& path, std::string* error) {
    if (!activeRenderer) {
        if (error)
            *error = "no window is open";
        return false;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(activeRenderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) {
        if (error)
            *error = SDL_GetError();
        return false;
    }
    bool ok = SDL_RenderReadPixels(activeRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                   shot->pitch) == 0;
    if (!ok && error)
        *error = SDL_GetError();
    if (ok) {
        // The window's own alpha means nothing; a screenshot is opaque.
        for (int y = 0; y < h; ++y) {
            auto* row =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(shot->pixels) + y * shot->pitch);
            for (int x = 0; x < w; ++x)
                row[x] |= 0xFF000000u;
        }
        ok = WritePng(shot, path, error);
    }
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace om
