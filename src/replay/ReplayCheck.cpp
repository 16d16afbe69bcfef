/*
 * Run boots an engine with the recording's seed and size, lets the recording feed it, and steps it
 * until an observer sees the Result scene load or the engine asks to quit. The outcome and frame
 * count taken at that moment are compared with those the recording claims. Each early return
 * leaves bSame false and a reason in why.
 */
#include "replay/ReplayCheck.h"

#include <memory>

#include "core/GameManager.h"
#include "platform/replay/Playback.h"
#include "platform/services/Services.h"
#include "replay/GameReplay.h"
#include "scenes/Scenes.h"

namespace om {

namespace {

// Where the replayed game hands over to the result screen.
class ResultWatch : public EngineObserver {
  public:
    // The watch joins the engine's observers here and leaves them in its destructor, so it must
    // not outlive the engine. Run declares it after the engine, which destroys it first.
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
    // The engine alone, without a window or a picture: a store in memory, no sound.
    EngineServices services;
    std::string error;
    if (!BuildServices({}, assetDir.empty() ? "." : assetDir, GamesSetup{}, game.seed, services,
                       &error)) {
        result.why = error;
        return result;
    }
    // This replaces whatever audio device the services hold, so it has to come after BuildServices
    // and before the services move into the engine.
    services.audio = std::make_unique<LoggingAudioDevice>();
    Engine engine(std::move(services));
    engine.SetScreenSize(game.width, game.height);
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
    // The playback is destroyed before the engine, as it was declared later, so the engine must
    // not keep a pointer to it.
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
        // The right outcome is not enough: the game must also end on the claimed frame and have
        // used up the whole recording.
        result.why = "the game ended after " + std::to_string(watch.frame) +
                     " frames, the recording claims " + std::to_string(claimedFrame) + " of " +
                     std::to_string(game.frames.size());
    } else {
        result.bSame = true;
    }
    return result;
}

}  // namespace om
