/*
 * Watches scene loads and keeps at most one recording running. A mode's scene starts it, the next
 * load of whatever scene ends it, and only the result scene passes it on.
 */
#include "core/GameRecorder.h"

#include "core/GameManager.h"
#include "platform/scene/Engine.h"

namespace om {

GameRecorder::GameRecorder(Engine& e, Finished done) : engine(e), finished(std::move(done)) {
    // The engine holds this object until the destructor removes it, so the engine must outlive the
    // recorder.
    engine.AddObserver(this);
}

GameRecorder::~GameRecorder() {
    engine.RemoveObserver(this);
}

void GameRecorder::OnSceneLoad(const std::string& sceneName) {
    GameManager* gm = GameManager::Instance();
    if (tape) {
        // Emptied before the callback runs. A restart drops the old recording here and begins a
        // new one below.
        std::unique_ptr<Recorder> ended = std::move(tape);
        if (sceneName == "Result" && gm) {
            // The board has just handed its counts over; the seed was drawn at the start.
            const GameOutcome outcome = GameOutcome::Of(*gm);
            ended->Note(outcome.ToNote());
            Recording game = ended->Take();
            game.seed = gm->gameSeed;
            game.SetInfo(kScene, tapeScene);
            game.SetInfo(kMode, std::to_string(static_cast<int>(outcome.mode)));
            game.SetInfo(kLevel, std::to_string(static_cast<int>(outcome.level)));
            if (finished)
                finished(game, outcome);
        }
    }
    const char* modeScene = gm ? ModeScene(gm->gameMode) : nullptr;
    if (gm && modeScene && sceneName == modeScene && gm->sceneState == GameScene::INGAME) {
        tape = std::make_unique<Recorder>(engine, Recording::Kind::Game);
        tapeScene = sceneName;
    }
}

}  // namespace om
