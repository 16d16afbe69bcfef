#pragma once

#include <cstddef>

#include "platform/replay/Recording.h"
#include "platform/scene/FrameFeed.h"

namespace om {

// Feeds a recording's frames to the engine, one a frame, and runs dry at its end.
class Playback : public FrameFeed {
  public:
    explicit Playback(const Recording& played) : recording(played) {}
    bool Next(FedFrame& frame) override;
    size_t Played() const { return next; }
    bool AtEnd() const { return next >= recording.frames.size(); }

  private:
    const Recording& recording;
    size_t next = 0;
};

}  // namespace om
