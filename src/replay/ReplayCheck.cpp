#include "replay/ReplayCheck.h"

#include <memory>

#include "core/GameManager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/replay/Playback.h"
#include "replay/GameReplay.h"
#include "scenes/Scenes.h"

namespace om {

namespace {

// Where the replayed game hands over to the result screen.
class ResultWatch : public EngineObserver {
  public:
    ResultWatch(Engine& e, const Playback& p) : engine(e), playback(p) { engine.AddObserver(this); }
    ~ResultWatch() override { engine.RemoveObserver(this); }
    void OnSceneLoad(const std::string& sceneName) override {
        GameManager* gm = GameManager::Instance();
        if (bSeen || sceneName != "Result" || !gm)
            return;
        bSeen = true;
        outcome = GameOutcome::Of(*gm);
        frame = playback.Played();
    }
    bool bSeen = false;
    GameOutcome outcome;
    uint64_t frame = 0;

  private:
    Engine& engine;
    const Playback& playback;
};

}  // namespace

ReplayCheck::Result ReplayCheck::Run(const Recording& game, const std::string& assetDir) {
    Result result;
    uint64_t claimedFrame = 0;
    const std::optional<GameOutcome> claimed = GameReplay::RecordedOutcome(game, &claimedFrame);
    if (!claimed) {
        result.why = "the recording claims no result";
        return result;
    }
    HeadlessConfig config;
    config.assetDir = assetDir.empty() ? "." : assetDir;
    config.seed = game.seed;
    config.width = game.width;
    config.height = game.height;
    std::string error;
    auto backend = HeadlessBackend::Create(config, &error);
    if (!backend) {
        result.why = error;
        return result;
    }
    Engine& engine = backend->GetEngine();
    RegisterAllScenes(engine);
    engine.LoadSceneNow(kTitleScene);
    if (!GameReplay::Begin(engine, game, &error)) {
        result.why = error;
        return result;
    }
    Playback playback(game);
    ResultWatch watch(engine, playback);
    engine.SetFeed(&playback);
    while (!engine.QuitRequested() && !watch.bSeen)
        engine.Step(0);
    engine.SetFeed(nullptr);
    result.frames = playback.Played();
    if (!watch.bSeen) {
        result.why = "the game did not end within its recording";
        return result;
    }
    result.outcome = watch.outcome;
    if (watch.outcome != *claimed) {
        result.why = "the game came to " + watch.outcome.ToNote() + ", the recording claims " +
                     claimed->ToNote();
    } else if (watch.frame != claimedFrame || !playback.AtEnd()) {
        result.why = "the game ended after " + std::to_string(watch.frame) +
                     " frames, the recording claims " + std::to_string(claimedFrame) + " of " +
                     std::to_string(game.frames.size());
    } else {
        result.bSame = true;
    }
    return result;
}

}  // namespace om
