#include "app/WorldPortReplay.h"

#include "app/WorldPortRecorder.h"

namespace om {

WorldPortReplay::WorldPortReplay(const Recording& recording) {
    for (const Recording::Note& note : recording.notes) {
        Given g;
        if (WorldPortRecorder::Read(note.text, g.kind, g.seed, g.isCounted))
            given.push_back(g);
    }
    SetCurrent(this);
}

WorldPortReplay::~WorldPortReplay() {
    if (Current() == this)
        SetCurrent(nullptr);
}

std::optional<uint64_t> WorldPortReplay::Next(const char* kind, bool* isCounted) {
    // A replay that asks otherwise than the run did has gone its own way; its games will
    // not come to the recorded results, which the replay reports.
    if (next >= given.size() || given[next].kind != kind)
        return std::nullopt;
    const Given& g = given[next++];
    if (isCounted)
        *isCounted = g.isCounted;
    return g.seed;
}

std::optional<uint64_t> WorldPortReplay::TakeSeed(GameMode, GameLevel) {
    return Next("take", nullptr);
}

std::optional<uint64_t> WorldPortReplay::StartDaily(GameMode, bool* isCounted) {
    return Next("daily", isCounted);
}

}  // namespace om
