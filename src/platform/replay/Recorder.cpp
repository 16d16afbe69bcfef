/*
 * Observes an engine and turns each frame's input into a Recording. The constructor notes the
 * start state and registers; changes reported between frames wait in pending until the next
 * OnFrame takes them along, so playback can apply them before that frame. Take or the destructor
 * ends the observation.
 */
#include "platform/replay/Recorder.h"

#include "platform/scene/Engine.h"

namespace om {

Recorder::Recorder(Engine& e, Recording::Kind kind) : engine(&e) {
    recording.kind = kind;
    recording.seed = e.Seeded() ? e.Seed() : 0;
    recording.width = e.ScreenWidth();
    recording.height = e.ScreenHeight();
    recording.start = e.Clock();
    // A store already open was there before the first frame; one that opens later is
    // copied then.
    if (kind == Recording::Kind::Session && e.PrefsOpen()) {
        recording.store = StoreSnapshot::Take(e.Prefs());
        recording.bStoreOpenAtStart = true;
    }
    e.AddObserver(this);
}

Recorder::~Recorder() {
    if (engine)
        engine->RemoveObserver(this);
}

void Recorder::Note(const std::string& text) {
    // The count of frames so far is also the index of the frame that comes next.
    recording.notes.push_back(Recording::Note{recording.frames.size(), text});
}

Recording Recorder::Take() {
    if (engine)
        engine->RemoveObserver(this);
    // Keeps the destructor from unregistering a second time.
    engine = nullptr;
    return std::move(recording);
}

void Recorder::OnFrame(double unscaledDelta, const std::vector<InputEvent>& events) {
    Recording::Frame frame;
    frame.changes = std::move(pending);
    // A moved-from vector has no promised content, so it is emptied explicitly.
    pending.clear();
    frame.unscaledDelta = unscaledDelta;
    frame.events = events;
    recording.frames.push_back(std::move(frame));
}

void Recorder::OnScreenSize(int width, int height) {
    pending.push_back(FrameChange{FrameChange::Kind::ScreenSize, width, height});
}

void Recorder::OnApplicationPaused(bool paused) {
    pending.push_back(
        FrameChange{paused ? FrameChange::Kind::Pause : FrameChange::Kind::Resume, 0, 0});
}

void Recorder::OnPrefsOpened(PrefStore& store, bool bBetweenFrames) {
    // The first snapshot stays; a later opening must not replace it with values the session has
    // already changed.
    if (recording.kind == Recording::Kind::Session && !recording.store)
        recording.store = StoreSnapshot::Take(store);
    // Opened by the game inside a frame, it opens there again by itself.
    if (bBetweenFrames)
        pending.push_back(FrameChange{FrameChange::Kind::OpenPrefs, 0, 0});
}

}  // namespace om
