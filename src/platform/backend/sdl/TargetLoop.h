#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/render/Color.h"

namespace om {

class WindowLoop;

// What the window's frame loop does differently on each target: how it waits between
// frames and paces them, where automation's lines come from, how the page's canvas is
// followed, and who runs the loop. One implementation per target, and CMake compiles one:
// DesktopLoop.cpp beside this file, backend/web/PageLoop.cpp for a browser.
class TargetLoop {
  public:
    virtual ~TargetLoop() = default;

    // The running target's loop; bAutomation says whether automation's lines are read.
    static std::unique_ptr<TargetLoop> Make(bool bAutomation);
    // Window flags the target needs beyond the game's own; sets what SDL must know first.
    static Uint32 PrepareWindow();

    // The big pictures go to their textures only as frames draw from them, the rest after
    // the first frame (see TextureCache::PutOffUploads).
    virtual bool PutsOffUploads() const = 0;
    // Sleeps in the event wait for at most seconds while nothing moves, or until an event
    // or a command line comes; returns the seconds slept (zero where the loop never blocks).
    virtual double WaitQuiet(double seconds) = 0;
    // Appends automation's lines that came since the last call; true once they have ended.
    virtual bool TakeCommands(std::vector<std::string>& lines) = 0;
    // The canvas can change its pixel size without a size event: the window follows it
    // every frame.
    virtual bool FollowsCanvasEachFrame() const = 0;
    // Before the renderer's output size is read: the software renderer's picture is fitted
    // to the canvas where it would fill only a part of it.
    virtual void FitCanvas(SDL_Window* window, bool bSoftware) = 0;
    // A hidden window (a browser tab that was left) pauses the game.
    virtual bool PausesWhenHidden() const = 0;
    // One paused pass of the loop: nothing is drawn, events are looked at now and then.
    virtual void RestPaused() = 0;
    // The first frame is on the screen.
    virtual void FirstFrameShown() = 0;
    // A presented frame reaches the screen only once the loop's pass has returned (a
    // browser's animation frame), not at the present.
    virtual bool ShowsFrameAfterReturning() const = 0;
    // After a frame that was shown: holds the loop to the display's pace where vsync does
    // not. frameStart is SDL_GetTicks() at the frame's start.
    virtual void PaceFrame(Uint32 frameStart, bool bVsync) = 0;
    // Typing: while a field of the game has the keyboard (bWanted) the target takes text for
    // it, through SDL's text events on a desktop, through the page's own text box in a browser
    // (see WebTextInput.h). The field lies at windowArea in window coordinates, at pixelArea
    // in the drawing's pixels. Called when either changes.
    virtual void FollowTextInput(bool bWanted, const Rect& windowArea, const Rect& pixelArea) = 0;
    // Appends what was typed outside SDL's events since the last call.
    virtual void TakeTyping(std::vector<InputEvent>& events) = 0;
};

// Runs the loop's frames until one returns false. A page's loop outlives the call: the
// browser runs it after main has given control back, and it never returns.
void RunFrames(std::unique_ptr<WindowLoop> loop);

}  // namespace om
