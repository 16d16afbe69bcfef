/*
 * Plays one whole game with no person at the controls and hands back what the recorder reports at
 * its end. The title scene is loaded first, then the mode's scene, once the game manager holds the
 * mode, level and seed. From there each frame queues at most one input event and steps the engine,
 * until the recorder's callback fills the result or the frames run out.
 */
#include "BotGame.h"

#include <memory>

#include "core/Board.h"
#include "core/CardImage.h"
#include "core/GameManager.h"
#include "core/GameRecorder.h"
#include "platform/input/Collider2D.h"
#include "platform/scene/Engine.h"
#include "platform/services/Services.h"
#include "scenes/Scenes.h"
#include "stage/StageController.h"

namespace om::server::testing {

namespace {

StageController* Stage(Engine& engine) {
    StageController* found = nullptr;
    engine.ForEachObject([&](GameObject& o) {
        // The callback has no way to end the visit, so testing found keeps the first live stage
        // met.
        if (!found && !o.IsDestroyed())
            found = o.GetComponent<StageController>();
    });
    return found;
}

// The player's icon that the centre card shows too, if a finger could touch it now.
GameObject* Match(StageController& stage) {
    Board* board = stage.GetBoard();
    if (!board)
        return nullptr;
    for (GameObject* icon : board->PlayerCardObj()) {
        const CardImage* view = icon ? icon->GetComponent<CardImage>() : nullptr;
        // The hit at the icon's own position must be the icon itself, so one that Raycast2D
        // answers with another object is passed over.
        if (view && board->ImageCheck(view->ImageNumber()) &&
            Raycast2D(glm::vec2(icon->WorldPosition()), glm::vec2(0.0f)) == icon)
            return icon;
    }
    return nullptr;
}

}  // namespace

std::optional<BotGame> PlayBotGame(uint64_t seed, GameMode mode, GameLevel level, int takes,
                                   int reactionFrames) {
    EngineServices services;
    std::string error;
    if (!BuildServices({}, ".", GamesSetup{}, seed, services, &error))
        return std::nullopt;
    services.audio = std::make_unique<LoggingAudioDevice>();
    Engine engine(std::move(services));
    RegisterAllScenes(engine);
    engine.LoadSceneNow(kTitleScene);
    GameManager* gm = GameManager::Instance();
    if (!gm)
        return std::nullopt;
    std::optional<BotGame> played;
    GameRecorder recorder(engine, [&](const Recording& r, const GameOutcome& o) {
        played = BotGame{r, o};
    });
    gm->gameMode = mode;
    gm->gameLevel = level;
    gm->sceneState = GameScene::INGAME;
    gm->nextGameSeed = seed;
    engine.LoadSceneNow(ModeScene(mode));
    bool bDown = false;
    glm::vec2 at{0.0f};
    int waited = 0;
    // An hour of game time at the most.
    for (int frame = 0; frame < 60 * 3600 && !played; ++frame) {
        // A touch spans two frames: the press is stepped first, then released at the same point,
        // even if the icon has moved since.
        if (bDown) {
            InputEvent up;
            up.type = InputEvent::Type::Up;
            up.position = at;
            engine.QueueInput(up);
            bDown = false;
        } else if (takes > 0) {
            StageController* stage = Stage(engine);
            GameObject* icon = stage && !stage->player1TouchDelay ? Match(*stage) : nullptr;
            // Any frame without a touchable icon restarts the count. With reactionFrames 30 the
            // press comes on the 31st frame in a row, with 0 on the first.
            waited = icon ? waited + 1 : 0;
            if (icon && waited > reactionFrames) {
                waited = 0;
                at = engine.WorldToScreen(icon->WorldPosition());
                InputEvent down;
                down.position = at;
                engine.QueueInput(down);
                bDown = true;
                --takes;
            }
        }
        engine.Step(1.0 / 60);
    }
    return played;
}

}  // namespace om::server::testing
