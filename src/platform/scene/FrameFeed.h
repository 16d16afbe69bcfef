#pragma once

#include <vector>

#include "platform/input/Input.h"

namespace om {

// A change the backend made between two frames, kept so that it comes again before the
// same frame.
struct FrameChange {
    enum class Kind { ScreenSize, Pause, Resume, OpenPrefs };
    Kind kind = Kind::ScreenSize;
    int width = 0;  // ScreenSize
    int height = 0;
};

// One frame as a feed hands it over: the changes before it, its step and its input.
struct FedFrame {
    std::vector<FrameChange> changes;
    double unscaledDelta = 0;
    std::vector<InputEvent> events;
};

// Where the frames come from while the engine plays a recording: while a feed is set, the
// backend's own steps, input, screen size and pauses are left aside.
class FrameFeed {
  public:
    virtual ~FrameFeed() = default;
    // The next frame; false once the feed has none left.
    virtual bool Next(FedFrame& frame) = 0;
};

}  // namespace om
