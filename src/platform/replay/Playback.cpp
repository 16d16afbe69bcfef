/*
 * Copies each frame out of the recording and leaves it intact; at the end, frame stays untouched.
 */
#include "platform/replay/Playback.h"

namespace om {

bool Playback::Next(FedFrame& frame) {
    if (AtEnd())
        return false;
    const Recording::Frame& f = recording.frames[next++];
    frame.changes = f.changes;
    frame.unscaledDelta = f.unscaledDelta;
    frame.events = f.events;
    return true;
}

}  // namespace om
