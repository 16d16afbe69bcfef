/*
 * Begin checks a recording and then puts the game manager and the engine in the state its game
 * started from, with the scene load as the last step. It changes neither until the last check has
 * passed, so a refused recording leaves both as they were. The result a recording claims is read
 * separately, from its notes.
 */
#include "replay/GameReplay.h"

#include <charconv>

#include "core/GameManager.h"
#include "core/GameRecorder.h"
#include "platform/scene/Engine.h"

namespace om {

namespace {
// Accepts only text that is wholly a number from 0 to most: "2x", "-1" and an empty text fail and
// leave out untouched.
bool SmallNumber(const std::string& s, int most, int& out) {
    int v = -1;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < 0 || v > most)
        return false;
    out = v;
    return true;
}
}  // namespace

bool GameReplay::ModeAndLevel(const Recording& game, GameMode& mode, GameLevel& level) {
    int m = 0, l = 0;
    if (!SmallNumber(game.Info(GameRecorder::kMode), static_cast<int>(GameMode::MULTI), m) ||
        !SmallNumber(game.Info(GameRecorder::kLevel), static_cast<int>(GameLevel::HARD), l))
        return false;
    // Both are set only after both numbers have passed, so a failure never leaves one of them
    // changed.
    mode = static_cast<GameMode>(m);
    level = static_cast<GameLevel>(l);
    return true;
}

std::optional<GameOutcome> GameReplay::RecordedOutcome(const Recording& game, uint64_t* frame) {
    for (const Recording::Note& note : game.notes) {
        if (auto outcome = GameOutcome::FromNote(note.text)) {
            if (frame)
                *frame = note.frame;
            return outcome;
        }
    }
    return std::nullopt;
}

bool GameReplay::Begin(Engine& engine, const Recording& game, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    if (game.kind != Recording::Kind::Game)
        return fail("the recording is of a whole run, not of one game");
    GameMode mode;
    GameLevel level;
    if (!ModeAndLevel(game, mode, level))
        return fail("the recording names no mode and level the game knows");
    const char* scene = ModeScene(mode);
    if (!scene || game.Info(GameRecorder::kScene) != scene)
        return fail("the recording's scene is not its mode's");
    GameManager* gm = GameManager::Instance();
    if (!gm || !engine.HasScene(scene))
        return fail("the game is not booted");
    gm->gameMode = mode;
    gm->gameLevel = level;
    gm->sceneState = GameScene::INGAME;
    gm->bIsTutor = false;
    gm->isGameOver = false;
    gm->nextGameSeed = game.seed;
    engine.SetTimeScale(1);
    engine.SetScreenSize(game.width, game.height);
    engine.RestoreClock(game.start);
    // The mode, seed, screen size and clock are set before this, so that whatever the scene reads
    // while it loads is already the recording's.
    engine.LoadSceneNow(scene);
    return true;
}

}  // namespace om
