#pragma once

#include <SDL.h>

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/backend/sdl/FrameRenderer.h"
#include "platform/input/Input.h"
#include "platform/render/Color.h"

namespace om {

class Automation;
class Engine;
class FrameStats;
class PicturePrefetch;
class TargetLoop;

// One window's frames, the same on every target: events to the engine's input, a step of
// the engine, the frame drawn and shown when it changed, automation served, and the
// benchmark's frame report. What differs by target is asked of its TargetLoop.
class WindowLoop {
  public:
    WindowLoop(std::unique_ptr<TargetLoop> target, Engine& engine, SDL_Window* window,
               SDL_Renderer* renderer, Automation* automation,
               std::function<void()> afterFirstPresent, std::unique_ptr<PicturePrefetch> pictures);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    // Takes the screen's size; before the first frame.
    void Start();
    // One pass of the loop; false when the game should end.
    bool Frame();

  private:
    // The work that waits for the first frame to be on the screen: the put-off uploads, once
    // their files are in, and afterFirstPresent.
    void FollowFirstFrame();
    // Feeds the automation channel's new lines; true when any came.
    bool ServeAutomation();
    // The scene, and the popup on top when one is open, for the frame report.
    std::string StatsScreen() const;
    void Resize();
    void SetPaused(bool paused);
    // Window coordinates to pixels of the drawing (they differ on high-DPI screens).
    glm::vec2 ToPixels(int x, int y) const;
    void Queue(InputEvent::Type type, int64_t id, glm::vec2 position, bool touch);
    // Tells the target when a field takes or lets go of the keyboard, or moves.
    void FollowTextInput();
    // An editing key (or a paste) for the field that has the keyboard; false for other keys.
    bool EditKeyOf(const SDL_Keysym& key);
    void Handle(const SDL_Event& event);
    void HandleWindow(Uint8 what);

    std::unique_ptr<TargetLoop> target;
    Engine& engine;
    SDL_Window* window;
    SDL_Renderer* renderer;
    Automation* automation;
    FrameRenderer frame;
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
    bool bUploadsPending = false;
    bool bTextInput = false;
    Rect textArea;
};

}  // namespace om
