// Every mode button, then a level button, starts that mode's scene at that level; a scene
// name the game does not know keeps the player where they were.
#include <gtest/gtest.h>

#include "GameFlow.h"

namespace om {
namespace {

using namespace flow;

TEST(MenuMode, EveryModeButtonThenALevelButtonStartsThatModesScene) {
    struct Case {
        const char* modeButton;
        const char* levelButton;
        const char* scene;
        GameMode mode;
        GameLevel level;
    } cases[] = {
        {"ClassicModeBtn", "HardLevelBtn", "ClassicMode", GameMode::CLASSIC, GameLevel::HARD},
        {"ComboModeBtn", "EasyLevelBtn", "ComboMode", GameMode::COMBO, GameLevel::EASY},
        {"ComboModeBtn", "NormalLevelBtn", "ComboMode", GameMode::COMBO, GameLevel::NORMAL},
        {"MultiModeBtn", "NormalLevelBtn", "MultiMode", GameMode::MULTI, GameLevel::NORMAL},
        {"MultiModeBtn", "HardLevelBtn", "MultiMode", GameMode::MULTI, GameLevel::HARD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.modeButton) + " " + c.levelButton);
        DataDir data;
        data.SetString("Tutorial", "TRUE");
        TestGame game(data.Path());
        ToMenu(game);
        StartGame(game, c.modeButton, c.levelButton, c.scene);
        GameManager* gm = GameManager::Instance();
        EXPECT_EQ(gm->sceneState, GameScene::INGAME);
        EXPECT_EQ(gm->gameMode, c.mode);
        EXPECT_EQ(gm->gameLevel, c.level);
        EXPECT_EQ(Count(game.LogLines(), "Unknown scene: " + std::string(c.scene)), 0);
    }
}

TEST(SceneLoad, AnUnknownNameIsSaidOnceAndTheGameStaysWhereItWas) {
    DataDir data;
    data.SetString("Tutorial", "TRUE");
    TestGame game(data.Path());
    ToMenu(game);
    game.engine().LoadScene("NoSuchScene");
    game.StepSeconds(0.5);
    EXPECT_EQ(game.Scene(), "Menu");
    EXPECT_EQ(GameManager::Instance()->sceneState, GameScene::MENU);
    EXPECT_EQ(Count(game.LogLines(), "Unknown scene: NoSuchScene"), 1);
    // A load asked for before the unknown one still happens.
    game.engine().LoadScene("ClassicMode");
    game.engine().LoadScene("NoSuchScene");
    game.Step(1);
    EXPECT_EQ(game.Scene(), "ClassicMode");
    EXPECT_EQ(Count(game.LogLines(), "Unknown scene: NoSuchScene"), 2);
}

}  // namespace
}  // namespace om
