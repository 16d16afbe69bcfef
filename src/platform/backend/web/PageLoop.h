#pragma once

#include "platform/backend/sdl/TargetLoop.h"

namespace om {

// A browser page's frame loop: the page owns the loop, so the game draws one frame per
// animation frame and hands control back in between, never blocking. Automation's lines
// come from the page's script (WebCommands), and the page learns when the first frame is
// on the screen.
class PageLoop : public TargetLoop {
  public:
    bool PutsOffUploads() const override { return true; }
    double WaitQuiet(double) override { return 0; }
    bool TakeCommands(std::vector<std::string>& lines) override;
    bool FollowsCanvasEachFrame() const override { return true; }
    void FitCanvas(SDL_Window* window, bool bSoftware) override;
    bool PausesWhenHidden() const override { return true; }
    void RestPaused() override {}
    bool ShowsFrameAfterReturning() const override { return true; }
    void FirstFrameShown() override;
    void PaceFrame(Uint32, bool) override {}
    void FollowTextInput(bool bWanted, const Rect& windowArea, const Rect& pixelArea) override;
    void TakeTyping(std::vector<InputEvent>& events) override;
};

}  // namespace om
