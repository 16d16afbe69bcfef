#pragma once

#include <string>
#include <vector>

#include "platform/replay/Recording.h"
#include "platform/scene/EngineObserver.h"

namespace om {

class Engine;

// Records what an engine is given from now on, frame by frame, into a Recording. A
// session's recording also keeps the store as it was when it opened.
class Recorder : public EngineObserver {
  public:
    Recorder(Engine& engine, Recording::Kind kind);
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    const Recording& Get() const { return recording; }
    Recording& Get() { return recording; }
    uint64_t Frames() const { return recording.frames.size(); }
    // A note after the frames recorded so far.
    void Note(const std::string& text);
    // Stops recording and hands the recording over.
    Recording Take();

    void OnFrame(double unscaledDelta, const std::vector<InputEvent>& events) override;
    void OnScreenSize(int width, int height) override;
    void OnApplicationPaused(bool paused) override;
    void OnPrefsOpened(PrefStore& store, bool bBetweenFrames) override;

  private:
    Engine* engine;
    Recording recording;
    std::vector<FrameChange> pending;
};

}  // namespace om
