#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/WorldPortReplay.h"
#include "core/GameRecorder.h"
#include "platform/replay/Playback.h"
#include "platform/replay/Recording.h"
#include "platform/scene/EngineObserver.h"

namespace om {

class Engine;

// --replay FILE: plays a recording's frames on the engine in place of the backend's own,
// starting the store from the recording's copy of it, and checks that every game comes to
// the result the recording noted, at the same frame. A game's recording (one game, as a
// server checks it) is played from the load of its scene.
class SessionReplay : public EngineObserver {
  public:
    // Reads the file; nullptr with a one-line reason when it is no recording this game reads.
    static std::unique_ptr<SessionReplay> Load(const std::string& path, std::string* error);
    ~SessionReplay() override;

    const Recording& Get() const { return recording; }
    // The name the recorded run played under, for the local boards; empty when it kept none.
    std::string PlayerName() const;
    // Right after the engine is made, before the title scene: watches the store and the games.
    void Attach(Engine& engine);
    // Once the title scene is loaded: sets up a game's recording, then starts the frames.
    bool Start(std::string* error);
    // After the run: one line a game and a last line on out; false, with the first
    // difference in why, when the replay did not come to what the recording noted.
    bool Finish(const std::function<void(const std::string&)>& out, std::string* why);

    void OnPrefsOpened(PrefStore& store, bool bBetweenFrames) override;

  private:
    explicit SessionReplay(Recording played);
    Recording recording;
    Playback playback;
    Engine* engine = nullptr;
    std::unique_ptr<GameRecorder> games;
    std::unique_ptr<WorldPortReplay> worldPort;
    // The games' results as the recording noted them, and as the replay came to them.
    std::vector<Recording::Note> noted;
    std::vector<Recording::Note> seen;
};

}  // namespace om
