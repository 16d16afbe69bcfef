// Every scene builds, runs and tears down cleanly, and leaves nothing behind.
#include <gtest/gtest.h>

#include "GameFlow.h"

namespace om {
namespace {

int ObjectCount(TestGame& game) {
    int n = 0;
    game.engine().ForEachObject([&](GameObject&) { ++n; });
    return n;
}

TEST(SceneLifecycle, EverySceneBuildsRunsAndTearsDownWithoutLeftovers) {
    TestGame game;
    game.Step(2);
    const std::vector<std::string> scenes = {"Menu",   "ClassicMode", "ComboMode", "MultiMode",
                                             "Result", "Title",       "Menu"};
    int menuObjects = -1;
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        game.engine().LoadSceneNow(scene);
        game.StepSeconds(1.0);
        EXPECT_EQ(game.Scene(), scene);
        // Every reference the layout had to wire was wired.
        for (const std::string& line : game.LogLines())
            EXPECT_EQ(line.find("is not wired"), std::string::npos) << line;
        // Exactly one game manager and one sound object, whatever was loaded before.
        int managers = 0, sounds = 0;
        game.engine().ForEachObject([&](GameObject& o) {
            managers += o.name == "GameManager";
            sounds += o.name == "SoundManager";
        });
        EXPECT_EQ(managers, 1);
        EXPECT_EQ(sounds, 1);
        if (scene == "Menu") {
            if (menuObjects < 0) {
                menuObjects = ObjectCount(game);
            } else {
                EXPECT_EQ(ObjectCount(game), menuObjects);
            }
        }
    }
}

}  // namespace
}  // namespace om
