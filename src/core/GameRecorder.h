#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/GameOutcome.h"
#include "platform/replay/Recorder.h"
#include "platform/scene/EngineObserver.h"

namespace om {

class Engine;

// Records every game played (not the tutorial) from the load of its scene to the load of
// the result screen, so that the game alone can be played again on a fresh engine and its
// result checked. A game left for the menu or restarted is dropped.
class GameRecorder : public EngineObserver {
  public:
    using Finished = std::function<void(const Recording& game, const GameOutcome& outcome)>;
    GameRecorder(Engine& engine, Finished finished);
    ~GameRecorder() override;
    GameRecorder(const GameRecorder&) = delete;
    GameRecorder& operator=(const GameRecorder&) = delete;

    void OnSceneLoad(const std::string& sceneName) override;

    // What a game's recording says of itself.
    static constexpr const char* kScene = "scene";
    static constexpr const char* kMode = "mode";
    static constexpr const char* kLevel = "level";

  private:
    Engine& engine;
    Finished finished;
    std::unique_ptr<Recorder> tape;
    std::string tapeScene;
};

}  // namespace om
