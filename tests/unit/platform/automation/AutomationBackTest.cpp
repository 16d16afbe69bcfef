// The automation channel's "back": one press of the back key, answered once its frame has
// run; when the press ends the game, it is still answered and nothing after it runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/automation/Automation.h"
#include "unit/platform/EngineFixture.h"

namespace om {
namespace {

class TakesBack : public Component {
  public:
    bool OnBack() override {
        ++presses;
        return bTakes;
    }
    int presses = 0;
    bool bTakes = true;
};

struct Session {
    std::unique_ptr<Engine> engine = testing::MakeEngine();
    std::vector<std::string> replies;
    Automation automation{*engine, nullptr, [this](const std::string& l) { replies.push_back(l); }};
    // Runs frames as a backend does until the game quits or maxFrames have run.
    int Run(int maxFrames) {
        int frames = 0;
        while (frames < maxFrames) {
            automation.BeforeFrame();
            if (automation.QuitRequested())
                break;
            engine->Step(testing::kFrame);
            automation.AfterFrame();
            ++frames;
        }
        return frames;
    }
};

TEST(AutomationBack, APressIsAnsweredAfterItsFrameAndOneThatQuitsEndsTheSession) {
    Session s;
    auto* probe = s.engine->CreateObject("Screen")->AddComponent<TakesBack>();
    s.engine->Step(testing::kFrame);

    s.automation.Feed("back");
    s.automation.Feed("scene");
    s.Run(3);
    EXPECT_EQ(probe->presses, 1);
    EXPECT_EQ(s.replies, (std::vector<std::string>{"ok", "", "ok"}));
    EXPECT_FALSE(s.engine->QuitRequested());

    // Nobody takes the next one: the game quits, "back" is answered, "scene" never runs.
    probe->bTakes = false;
    s.replies.clear();
    s.automation.Feed("back");
    s.automation.Feed("scene");
    EXPECT_EQ(s.Run(10), 1);
    EXPECT_TRUE(s.engine->QuitRequested());
    EXPECT_TRUE(s.automation.QuitRequested());
    EXPECT_EQ(s.replies, (std::vector<std::string>{"ok"}));
}

}  // namespace
}  // namespace om
