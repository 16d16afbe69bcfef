#include "platform/backend/sdl/WindowLoop.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/Automation.h"
#include "platform/backend/sdl/PicturePrefetch.h"
#include "platform/backend/sdl/TargetLoop.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FrameStats.h"
#include "platform/scene/GameObject.h"

namespace om {

namespace {

#if defined(__ANDROID__) || defined(__IPHONEOS__)
constexpr bool kMobile = true;
#else
constexpr bool kMobile = false;
#endif

constexpr double kLongestFrame = 0.1;
constexpr double kFrameSeconds = 1.0 / 60;

}  // namespace

WindowLoop::WindowLoop(std::unique_ptr<TargetLoop> t, Engine& e, SDL_Window* w, SDL_Renderer* r,
                       Automation* a, std::function<void()> onFirstPresent,
                       std::unique_ptr<PicturePrefetch> pictures)
    : target(std::move(t)),
      engine(e),
      window(w),
      renderer(r),
      automation(a),
      frame(r, e.GetAssets()),
      afterFirstPresent(std::move(onFirstPresent)) {
    frame.Prefetched(std::move(pictures));
    if (automation)
        automation->SetRealTime(true);
    // A browser's first frame waits for nothing it does not draw: of the title's atlas only
    // its cells go to WebGL before it is shown, the rest right after.
    bUploadsPending = target->PutsOffUploads();
    if (bUploadsPending)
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

WindowLoop::~WindowLoop() {
    if (stats && statsPath) {
        if (FILE* f = std::fopen(statsPath, "w")) {
            std::fputs(stats->Report().c_str(), f);
            std::fclose(f);
        }
    }
}

void WindowLoop::Start() {
    Resize();
    last = SDL_GetPerformanceCounter();
}

void WindowLoop::FollowFirstFrame() {
    // What the first frame put off follows it, each picture once its file is in.
    if (bUploadsPending)
        bUploadsPending = !frame.FinishUploads();
    if (afterFirstPresent) {
        auto once = std::move(afterFirstPresent);
        afterFirstPresent = nullptr;
        once();
    }
}

bool WindowLoop::Frame() {
    if (!bRunning)
        return false;
    // A browser shows a frame only once the callback that drew it has returned: what follows
    // the first frame waits for the next one, so that it does not hold the first on its way.
    if (bShownOnce && target->ShowsFrameAfterReturning())
        FollowFirstFrame();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint32 frameStart = SDL_GetTicks();
    // Nothing moves: sleep in the event wait until input comes or the next timed sequence
    // is due. That wait is game time too, so it is not cut to a frame. A browser calls again
    // at its own pace and must never be blocked.
    double waited = quiet > 0 ? target->WaitQuiet(quiet) : 0;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Handle(event);
    if (target->FollowsCanvasEachFrame())
        Resize();
    std::vector<InputEvent> typed;
    target->TakeTyping(typed);
    for (const InputEvent& e : typed)
        engine.QueueInput(e);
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
        // In the background nothing is drawn.
        target->RestPaused();
        return true;
    }
    Uint64 workStart = SDL_GetPerformanceCounter();
    engine.Step(elapsed);
    FollowTextInput();
    // A command that waits for frames may read this frame back: it must be drawn.
    const bool bForced = automation && (commands || automation->WantsFrame());
    const bool bNew = frame.Prepare(engine);
    const bool bChanged = bNew || bForced;
    if (bChanged)
        frame.Submit();
    // Automation's answers are not the frame's cost.
    const Uint64 workEnd = SDL_GetPerformanceCounter();
    if (automation)
        automation->AfterFrame();
    // A frame that changed is shown, and the next follows at the display's pace, since
    // whatever changed it may go on; one that did not is left as it is.
    quiet = bChanged ? 0 : std::max(engine.QuietFor(), kFrameSeconds);
    if (bChanged) {
        const Uint64 presentStart = SDL_GetPerformanceCounter();
        SDL_RenderPresent(renderer);
        // The whole frame as a player waits for it; a frame drawn only because automation
        // asked for it shows nothing new and is not counted.
        if (stats && bNew) {
            const Uint64 presentEnd = SDL_GetPerformanceCounter();
            stats->AddFrame(StatsScreen(),
                            ((workEnd - workStart) + (presentEnd - presentStart)) / frequency);
        }
        if (stats && !stats->HasFirstFrame())
            stats->MarkFirstFrame();
        if (!bShownOnce)
            target->FirstFrameShown();
        bShownOnce = true;
        if (!target->ShowsFrameAfterReturning())
            FollowFirstFrame();
    }
    if (stats)
        stats->CountFrame(bChanged);
    if (engine.QuitRequested())
        bRunning = false;
    if (bChanged)
        target->PaceFrame(frameStart, bVsync);
    return bRunning;
}

bool WindowLoop::ServeAutomation() {
    if (!automation)
        return false;
    std::vector<std::string> lines;
    const bool bEnded = target->TakeCommands(lines);
    for (const auto& line : lines)
        automation->Feed(line);
    if (bEnded)
        automation->EndOfInput();
    return !lines.empty();
}

std::string WindowLoop::StatsScreen() const {
    std::string screen = engine.ActiveScene();
    const std::vector<GameObject*> popups = engine.FindWithTag("Popup");
    if (!popups.empty())
        screen += "/" + popups.back()->name;
    return screen;
}

void WindowLoop::Resize() {
    target->FitCanvas(window, bSoftware);
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) == 0 && w > 0 && h > 0 &&
        (w != engine.ScreenWidth() || h != engine.ScreenHeight())) {
        engine.SetScreenSize(w, h);
    }
}

void WindowLoop::SetPaused(bool paused) {
    if (paused == bPaused)
        return;
    bPaused = paused;
    engine.SetApplicationPaused(paused);
}

glm::vec2 WindowLoop::ToPixels(int x, int y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    float sx = ww > 0 ? static_cast<float>(engine.ScreenWidth()) / ww : 1.0f;
    float sy = wh > 0 ? static_cast<float>(engine.ScreenHeight()) / wh : 1.0f;
    return {x * sx, y * sy};
}

void WindowLoop::Queue(InputEvent::Type type, int64_t id, glm::vec2 position, bool touch) {
    InputEvent e;
    e.type = type;
    e.id = id;
    e.position = position;
    e.touch = touch;
    e.pointer = !touch;
    engine.QueueInput(e);
}

void WindowLoop::FollowTextInput() {
    const bool want = engine.TextInputActive();
    const Rect area = want ? engine.TextInputArea() : Rect{};
    if (want == bTextInput && (!want || (area.x == textArea.x && area.y == textArea.y &&
                                         area.w == textArea.w && area.h == textArea.h)))
        return;
    bTextInput = want;
    textArea = area;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    const float sx = static_cast<float>(ww) / static_cast<float>(std::max(1, engine.ScreenWidth()));
    const float sy =
        static_cast<float>(wh) / static_cast<float>(std::max(1, engine.ScreenHeight()));
    target->FollowTextInput(want, Rect{area.x * sx, area.y * sy, area.w * sx, area.h * sy}, area);
}

// A held key repeats.
bool WindowLoop::EditKeyOf(const SDL_Keysym& key) {
    if (!bTextInput)
        return false;
    std::optional<EditKey> edit;
    switch (key.sym) {
        case SDLK_BACKSPACE:
            edit = EditKey::Backspace;
            break;
        case SDLK_DELETE:
            edit = EditKey::Delete;
            break;
        case SDLK_LEFT:
            edit = EditKey::Left;
            break;
        case SDLK_RIGHT:
            edit = EditKey::Right;
            break;
        case SDLK_HOME:
            edit = EditKey::Home;
            break;
        case SDLK_END:
            edit = EditKey::End;
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            edit = EditKey::Enter;
            break;
        case SDLK_v:
        case SDLK_INSERT:
            // A paste types what the clipboard holds.
            if ((key.sym == SDLK_v && (key.mod & KMOD_CTRL)) ||
                (key.sym == SDLK_INSERT && (key.mod & KMOD_SHIFT))) {
                if (char* clip = SDL_GetClipboardText()) {
                    engine.QueueInput(InputEvent::Typed(clip));
                    SDL_free(clip);
                }
                return true;
            }
            return false;
        default:
            return false;
    }
    engine.QueueInput(InputEvent::Edit(*edit));
    return true;
}

void WindowLoop::Handle(const SDL_Event& event) {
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
            if (EditKeyOf(event.key.keysym))
                break;
            if (!event.key.repeat && (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                                      event.key.keysym.scancode == SDL_SCANCODE_AC_BACK)) {
                InputEvent back;
                back.type = InputEvent::Type::Back;
                back.touch = false;
                back.pointer = false;
                engine.QueueInput(back);
            }
            break;
        case SDL_TEXTINPUT:
            if (bTextInput)
                engine.QueueInput(InputEvent::Typed(event.text.text));
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_DROPFILE:
            if (event.drop.file) {
                engine.QueueDroppedFile(event.drop.file);
                SDL_free(event.drop.file);
            }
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
                Queue(InputEvent::Type::Move, -1, ToPixels(event.motion.x, event.motion.y), false);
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

void WindowLoop::HandleWindow(Uint8 what) {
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
            if (target->PausesWhenHidden())
                SetPaused(true);
            break;
        case SDL_WINDOWEVENT_SHOWN:
            if (target->PausesWhenHidden())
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

}  // namespace om
