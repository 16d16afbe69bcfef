// References that components keep into a scene: they read as empty once the scene is gone,
// and a scene works or fails cleanly whatever was loaded before it.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameFlow.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "scenes/Scenes.h"

namespace om {
namespace {

bool Logged(const std::vector<std::string>& log, const std::string& line) {
    return std::find(log.begin(), log.end(), line) != log.end();
}

// The game manager survives the title scene; its touch prompt does not. Coming back to the
// title scene uses the new prompt, and its touch leads to the menu again.
TEST(SceneReferences, TheTitleSceneVisitedAgainWorksWithItsOwnPrompt) {
    TestGame game;
    flow::ToMenu(game);
    game.engine().LoadSceneNow(kTitleScene);
    game.StepSeconds(5.0);
    ASSERT_EQ(game.Scene(), kTitleScene);
    GameObject* prompt = game.Find("Touch");
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->ActiveInHierarchy());
    EXPECT_EQ(GameManager::Instance()->sceneState, GameScene::TITLE);
    ASSERT_TRUE(game.Tap("Touch"));
    game.StepSeconds(0.1);
    EXPECT_EQ(game.Scene(), "Menu");
}

// The scenes after the title need the objects that the title scene creates and keeps.
// Loaded straight away in a fresh engine, each says so and hands over to the title scene.
TEST(SceneReferences, EachLaterSceneLoadedWithoutTheTitleFallsBackToTheTitle) {
    for (const std::string scene : {"Menu", "ClassicMode", "ComboMode", "MultiMode", "Result"}) {
        SCOPED_TRACE(scene);
        HeadlessConfig config;
        config.assetDir = ONEMATCH_TEST_ASSETS;  // the store stays in memory
        config.seed = 3;
        std::string error;
        auto backend = HeadlessBackend::Create(config, &error);
        ASSERT_TRUE(backend) << error;
        Engine& engine = backend->GetEngine();
        RegisterAllScenes(engine);
        engine.LoadSceneNow(scene);
        EXPECT_TRUE(Logged(engine.LogLines(), scene + " needs the game manager of the title "
                                                      "scene; loading Title"));
        backend->Step(2);
        EXPECT_EQ(engine.ActiveScene(), kTitleScene);
        ASSERT_NE(GameManager::Instance(), nullptr);
        backend->Step(60);
    }
}

}  // namespace
}  // namespace om
