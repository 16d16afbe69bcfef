#include "platform/backend/sdl/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/automation/Automation.h"
#include "platform/backend/sdl/FrameRenderer.h"
#include "platform/backend/sdl/PicturePrefetch.h"
#include "platform/backend/sdl/PngFile.h"
#include "platform/backend/sdl/StdinReader.h"
#include "platform/backend/web/WebCommands.h"
#include "platform/backend/web/WebLoop.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FrameStats.h"

namespace om {

namespace {

#if defined(__ANDROID__) || defined(__IPHONEOS__)
constexpr bool kMobile = true;
#else
constexpr bool kMobile = false;
#endif
#ifdef __EMSCRIPTEN__
constexpr bool kWeb = true;
#else
constexpr bool kWeb = false;
#endif

constexpr double kLongestFrame = 0.1;
constexpr double kFrameSeconds = 1.0 / 60;
// The longest sleep between two looks at the game while nothing moves, in case something
// changes what is drawn without saying so.
constexpr double kLongestQuiet = 0.5;
constexpr int kCommandPollMillis = 5;
constexpr Uint32 kFrameMillisWithoutVsync = 16;

// The renderer of the running window, for screenshots.
SDL_Renderer* activeRenderer = nullptr;

class WindowLoop {
  public:
    WindowLoop(Engine& e, SDL_Window* w, SDL_Renderer* r, Automation* a,
               std::function<void()> onFirstPresent, std::unique_ptr<PicturePrefetch> pictures)
        : engine(e),
          window(w),
          renderer(r),
          automation(a),
          frame(r, e.GetAssets()),
          afterFirstPresent(std::move(onFirstPresent)) {
        frame.Prefetched(std::move(pictures));
        if (automation)
            automation->SetRealTime(true);
        // A browser's first frame waits for nothing it does not draw: of the title's atlas
        // only its cells go to WebGL before it is shown, the rest right after.
        if (kWeb)
            frame.PutOffUploads();
        SDL_RendererInfo info;
        const bool bInfo = SDL_GetRendererInfo(renderer, &info) == 0;
        bVsync = bInfo && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        bSoftware = bInfo && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // The benchmark's report of frame work, written when the window closes.
        statsPath = SDL_getenv("ONEMATCH_FRAME_STATS");
        if (statsPath && *statsPath)
            stats = std::make_unique<FrameStats>();
    }

    ~WindowLoop() {
        if (stats && statsPath) {
            if (FILE* f = std::fopen(statsPath, "w")) {
                std::fputs(stats->Report().c_str(), f);
                std::fclose(f);
            }
        }
    }

    void Run() {
        Resize();
        last = SDL_GetPerformanceCounter();
        RunWebLoop([this] { return Frame(); });
    }

  private:
    // One pass of the loop; false when the game should end.
    bool Frame() {
        if (!bRunning)
            return false;
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        Uint32 frameStart = SDL_GetTicks();
        // Nothing moves: sleep in the event wait until input comes or the next timed
        // sequence is due. That wait is game time too, so it is not cut to a frame. A
        // browser calls again at its own pace and must never be blocked.
        double waited = quiet > 0 && !kWeb ? Wait(quiet) : 0;
        SDL_Event event;
        while (SDL_PollEvent(&event))
            Handle(event);
        // A page's canvas can take its pixel size (CSS size times devicePixelRatio) after the
        // window was made, without a size event: follow the drawing buffer itself.
        if (kWeb)
            Resize();
        bool commands = ServeAutomation();
        if (!bRunning)
            return false;
        Uint64 now = SDL_GetPerformanceCounter();
        double total = (now - last) / frequency;
        last = now;
        double elapsed = std::clamp(total - waited, 0.0, kLongestFrame) + waited;
        if (automation) {
            automation->BeforeFrame();
            if (automation->QuitRequested())
                return false;
        }
        if (bPaused) {
            // In the background nothing is drawn; wake up for events now and then.
            if (!kWeb)
                SDL_WaitEventTimeout(nullptr, 100);
            return true;
        }
        Uint64 workStart = SDL_GetPerformanceCounter();
        engine.Step(elapsed);
        // A command that waits for frames may read this frame back: it must be drawn.
        const bool bForced = automation && (commands || automation->WantsFrame());
        const bool bChanged = frame.Prepare(engine) || bForced;
        if (bChanged)
            frame.Submit();
        if (automation)
            automation->AfterFrame();
        if (stats)
            stats->AddWork(engine.ActiveScene(),
                           (SDL_GetPerformanceCounter() - workStart) / frequency);
        // A frame that changed is shown, and the next follows at the display's pace,
        // since whatever changed it may go on; one that did not is left as it is.
        quiet = bChanged ? 0 : std::max(engine.QuietFor(), kFrameSeconds);
        if (bChanged) {
            SDL_RenderPresent(renderer);
            if (stats && !stats->HasFirstFrame())
                stats->MarkFirstFrame();
            if (kWeb && !bShownOnce)
                MarkWebFirstFrame();
            // What the first frame put off follows it, each picture once its file is in.
            if (bUploadsPending)
                bUploadsPending = !frame.FinishUploads();
            bShownOnce = true;
            if (afterFirstPresent) {
                auto once = std::move(afterFirstPresent);
                afterFirstPresent = nullptr;
                once();
            }
        }
        if (stats)
            stats->CountFrame(bChanged);
        if (engine.QuitRequested())
            bRunning = false;
        if (bChanged && !bVsync && !kWeb) {
            Uint32 spent = SDL_GetTicks() - frameStart;
            if (spent < kFrameMillisWithoutVsync)
                SDL_Delay(kFrameMillisWithoutVsync - spent);
        }
        return bRunning;
    }

    // Feeds the automation channel's new lines; true when any came.
    bool ServeAutomation() {
        if (!automation)
            return false;
        std::vector<std::string> lines;
        // A page's commands come from its script; its input never ends.
        if (kWeb)
            TakeWebCommands(lines);
        else
            input.Poll(lines);
        for (const auto& line : lines)
            automation->Feed(line);
        if (!kWeb && input.AtEnd())
            automation->EndOfInput();
        return !lines.empty();
    }

    // Sleeps in the event wait for at most seconds, or until an event arrives (it stays
    // queued for the frame) or, with automation, a command line. Returns the seconds slept.
    double Wait(double seconds) {
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        const Uint64 start = SDL_GetPerformanceCounter();
        const double until = std::min(seconds, kLongestQuiet);
        for (;;) {
            double left = until - (SDL_GetPerformanceCounter() - start) / frequency;
            if (left <= 0)
                break;
            // Whole milliseconds, rounded up: waking early would find the sequence not due.
            int millis = static_cast<int>(std::ceil(left * 1000));
            // Standard input cannot wake SDL's wait; look at it every few milliseconds.
            if (automation && !input.AtEnd())
                millis = std::min(millis, kCommandPollMillis);
            if (SDL_WaitEventTimeout(nullptr, millis) != 0)
                break;
            if (automation && !input.AtEnd() && input.Ready())
                break;
        }
        return (SDL_GetPerformanceCounter() - start) / frequency;
    }

    void Resize() {
        int w = 0, h = 0;
        if (kWeb && bSoftware) {
            SDL_GetWindowSize(window, &w, &h);
            FitWebCanvasTo(w, h);
        }
        if (SDL_GetRendererOutputSize(renderer, &w, &h) == 0 && w > 0 && h > 0 &&
            (w != engine.ScreenWidth() || h != engine.ScreenHeight())) {
            engine.SetScreenSize(w, h);
        }
    }

    void SetPaused(bool paused) {
        if (paused == bPaused)
            return;
        bPaused = paused;
        engine.SetApplicationPaused(paused);
    }

    // Window coordinates to pixels of the drawing (they differ on high-DPI screens).
    glm::vec2 ToPixels(int x, int y) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        float sx = ww > 0 ? static_cast<float>(engine.ScreenWidth()) / ww : 1.0f;
        float sy = wh > 0 ? static_cast<float>(engine.ScreenHeight()) / wh : 1.0f;
        return {x * sx, y * sy};
    }

    void Queue(InputEvent::Type type, int64_t id, glm::vec2 position, bool touch) {
        InputEvent e;
        e.type = type;
        e.id = id;
        e.position = position;
        e.touch = touch;
        e.pointer = !touch;
        engine.QueueInput(e);
    }

    void Handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                bRunning = false;
                break;
            case SDL_WINDOWEVENT:
                HandleWindow(event.window.event);
                break;
            // Escape on a desktop, the back key on a phone. A held key repeats; only its
            // first press counts.
            case SDL_KEYDOWN:
                if (!event.key.repeat && (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                                          event.key.keysym.scancode == SDL_SCANCODE_AC_BACK)) {
                    InputEvent back;
                    back.type = InputEvent::Type::Back;
                    back.touch = false;
                    back.pointer = false;
                    engine.QueueInput(back);
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                SetPaused(true);
                break;
            case SDL_DROPFILE:
                if (event.drop.file) {
                    engine.QueueDroppedFile(event.drop.file);
                    SDL_free(event.drop.file);
                }
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetPaused(false);
                break;
            // The mouse, and the first real finger through SDL's touch-to-mouse events,
            // drive the primary pointer. Finger events, and the ones SDL makes from the
            // mouse, fill the touch list.
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    Queue(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::Down
                                                            : InputEvent::Type::Up,
                          -1, ToPixels(event.button.x, event.button.y), false);
                }
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.state & SDL_BUTTON_LMASK) {
                    Queue(InputEvent::Type::Move, -1, ToPixels(event.motion.x, event.motion.y),
                          false);
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                InputEvent::Type type = event.type == SDL_FINGERDOWN ? InputEvent::Type::Down
                                        : event.type == SDL_FINGERUP ? InputEvent::Type::Up
                                                                     : InputEvent::Type::Move;
                glm::vec2 position{event.tfinger.x * engine.ScreenWidth(),
                                   event.tfinger.y * engine.ScreenHeight()};
                // The finger SDL makes from a mouse click takes the mouse's own id, so it
                // never merges with a real finger of the same number on a touch screen.
                const int64_t id = event.tfinger.touchId == SDL_MOUSE_TOUCHID
                                       ? -1
                                       : static_cast<int64_t>(event.tfinger.fingerId);
                Queue(type, id, position, true);
                break;
            }
            default:
                break;
        }
    }

    void HandleWindow(Uint8 what) {
        // Shown again, uncovered or resized: what is on screen is no longer the last frame.
        if (what == SDL_WINDOWEVENT_EXPOSED || what == SDL_WINDOWEVENT_SHOWN ||
            what == SDL_WINDOWEVENT_SIZE_CHANGED || what == SDL_WINDOWEVENT_RESTORED)
            frame.Forget();
        switch (what) {
            case SDL_WINDOWEVENT_CLOSE:
                bRunning = false;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                Resize();
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                SetPaused(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                SetPaused(false);
                break;
            // A browser tab that is left is hidden: the game pauses as in the background.
            case SDL_WINDOWEVENT_HIDDEN:
                if (kWeb)
                    SetPaused(true);
                break;
            case SDL_WINDOWEVENT_SHOWN:
                if (kWeb)
                    SetPaused(false);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                if (kMobile)
                    SetPaused(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                if (kMobile)
                    SetPaused(false);
                break;
            default:
                break;
        }
    }

    Engine& engine;
    SDL_Window* window;
    SDL_Renderer* renderer;
    Automation* automation;
    FrameRenderer frame;
    StdinReader input;
    const char* statsPath = nullptr;
    std::unique_ptr<FrameStats> stats;
    std::function<void()> afterFirstPresent;
    Uint64 last = 0;
    double quiet = 0;  // how long the frame on screen stays right without input
    bool bVsync = false;
    bool bSoftware = false;
    bool bRunning = true;
    bool bPaused = false;
    bool bShownOnce = false;
    bool bUploadsPending = kWeb;
};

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
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (kWeb) {
        // The renderer draws in WebGL: a window made for it at once is not made a second
        // time when the renderer comes, and the page's context (made while the wasm loaded)
        // has no depth buffer, which 2D drawing never needs.
        flags |= SDL_WINDOW_OPENGL;
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    }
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
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name)
        engine.Log(std::string("Window renderer: ") + info.name);
#ifdef __EMSCRIPTEN__
    // The loop outlives this call: the browser runs it after main has given control back.
    (new WindowLoop(engine, window, renderer, automation, options.afterFirstPresent,
                    std::move(pictures)))
        ->Run();
#else
    {
        WindowLoop loop(engine, window, renderer, automation, options.afterFirstPresent,
                        std::move(pictures));
        loop.Run();
    }
#endif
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
