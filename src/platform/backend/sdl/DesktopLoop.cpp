#include "platform/backend/sdl/DesktopLoop.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/WindowLoop.h"

namespace om {

namespace {

// The longest sleep between two looks at the game while nothing moves, in case something
// changes what is drawn without saying so.
constexpr double kLongestQuiet = 0.5;
constexpr int kCommandPollMillis = 5;
constexpr Uint32 kFrameMillisWithoutVsync = 16;

}  // namespace

std::unique_ptr<TargetLoop> TargetLoop::Make(bool bAutomation) {
    return std::make_unique<DesktopLoop>(bAutomation);
}

Uint32 TargetLoop::PrepareWindow() {
    return 0;
}

void RunFrames(std::unique_ptr<WindowLoop> loop) {
    while (loop->Frame()) {
    }
}

DesktopLoop::DesktopLoop(bool bAutomation) : bCommands(bAutomation) {
    // A desktop's SDL starts taking text at once; the game asks for it when a field wants it.
    SDL_StopTextInput();
}

void DesktopLoop::FollowTextInput(bool bWanted, const Rect& windowArea, const Rect&) {
    if (!bWanted) {
        SDL_StopTextInput();
        return;
    }
    // The input method's window goes beside the field.
    SDL_Rect r{static_cast<int>(windowArea.x), static_cast<int>(windowArea.y),
               static_cast<int>(windowArea.w), static_cast<int>(windowArea.h)};
    SDL_SetTextInputRect(&r);
    SDL_StartTextInput();
}

double DesktopLoop::WaitQuiet(double seconds) {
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
        if (bCommands && !input.AtEnd())
            millis = std::min(millis, kCommandPollMillis);
        if (SDL_WaitEventTimeout(nullptr, millis) != 0)
            break;
        if (bCommands && !input.AtEnd() && input.Ready())
            break;
    }
    return (SDL_GetPerformanceCounter() - start) / frequency;
}

bool DesktopLoop::TakeCommands(std::vector<std::string>& lines) {
    input.Poll(lines);
    return input.AtEnd();
}

void DesktopLoop::RestPaused() {
    SDL_WaitEventTimeout(nullptr, 100);
}

void DesktopLoop::PaceFrame(Uint32 frameStart, bool bVsync) {
    if (bVsync)
        return;
    Uint32 spent = SDL_GetTicks() - frameStart;
    if (spent < kFrameMillisWithoutVsync)
        SDL_Delay(kFrameMillisWithoutVsync - spent);
}

}  // namespace om
