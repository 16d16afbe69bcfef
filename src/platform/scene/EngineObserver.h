#pragma once

#include <string>
#include <vector>

#include "platform/input/Input.h"

namespace om {

class PrefStore;

// What the engine tells a recorder: every frame's step and the input that came for it, and
// what the backend changed between frames. Each call comes before the engine acts on it.
class EngineObserver {
  public:
    virtual ~EngineObserver() = default;
    // A frame is about to run: its real step in seconds and the input queued since the last.
    virtual void OnFrame(double unscaledDelta, const std::vector<InputEvent>& events) {
        (void)unscaledDelta;
        (void)events;
    }
    virtual void OnScreenSize(int width, int height) {
        (void)width;
        (void)height;
    }
    virtual void OnApplicationPaused(bool paused) { (void)paused; }
    // The store opened, inside a frame (its first use) or between frames (the backend).
    virtual void OnPrefsOpened(PrefStore& store, bool bBetweenFrames) {
        (void)store;
        (void)bBetweenFrames;
    }
    // A scene is about to be built, the old one not yet torn down.
    virtual void OnSceneLoad(const std::string& sceneName) { (void)sceneName; }
};

}  // namespace om
