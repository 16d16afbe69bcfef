// Mode buttons whose scene the game does not have yet keep the player on the menu.
#include <gtest/gtest.h>

#include "GameFlow.h"

namespace om {
namespace {

using namespace flow;

TEST(MenuMode, AModeWithoutASceneSaysSoOnceAndLeavesTheStateAsItWas) {
    for (const char* mode : {"ComboModeBtn"}) {
        SCOPED_TRACE(mode);
        DataDir data;
        data.SetString("Tutorial", "TRUE");
        TestGame game(data.Path());
        ToMenu(game);
        ASSERT_TRUE(game.Tap(mode));
        game.StepSeconds(0.8);
        ASSERT_TRUE(game.Tap("NormalLevelBtn"));
        game.StepSeconds(0.5);
        EXPECT_EQ(game.Scene(), "Menu");
        EXPECT_EQ(GameManager::Instance()->sceneState, GameScene::MENU);
        const std::string scene = ModeScene(GameManager::Instance()->gameMode);
        EXPECT_EQ(Count(game.LogLines(), "Unknown scene: " + scene), 1);
        // The menu still answers: Classic starts from the same panel.
        ASSERT_TRUE(game.Tap("BackBtn"));
        game.StepSeconds(0.8);
        StartGame(game, "ClassicModeBtn", "EasyLevelBtn", "ClassicMode");
        EXPECT_EQ(GameManager::Instance()->sceneState, GameScene::INGAME);
    }
}

}  // namespace
}  // namespace om
