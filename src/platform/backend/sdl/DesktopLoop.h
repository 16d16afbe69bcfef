#pragma once

#include "platform/backend/sdl/StdinReader.h"
#include "platform/backend/sdl/TargetLoop.h"

namespace om {

// The desktop's frame loop: it sleeps in SDL's event wait while nothing moves, paces its
// frames itself where vsync does not, and reads automation's lines from standard input.
class DesktopLoop : public TargetLoop {
  public:
    explicit DesktopLoop(bool bAutomation);

    bool PutsOffUploads() const override { return false; }
    double WaitQuiet(double seconds) override;
    bool TakeCommands(std::vector<std::string>& lines) override;
    bool FollowsCanvasEachFrame() const override { return false; }
    void FitCanvas(SDL_Window*, bool) override {}
    bool PausesWhenHidden() const override { return false; }
    void RestPaused() override;
    bool ShowsFrameAfterReturning() const override { return false; }
    void FirstFrameShown() override {}
    void PaceFrame(Uint32 frameStart, bool bVsync) override;
    void FollowTextInput(bool bWanted, const Rect& windowArea, const Rect& pixelArea) override;
    void TakeTyping(std::vector<InputEvent>&) override {}

  private:
    StdinReader input;
    bool bCommands;
};

}  // namespace om
