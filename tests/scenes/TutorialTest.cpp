// The guided tutorial from the first-run menu to its end, and the menu's guidance after it.
#include <gtest/gtest.h>

#include "GameFlow.h"
#include "frontend/MenuUIManager.h"
#include "stage/Tutorial.h"

namespace om {
namespace {

using namespace flow;

int Hints(TestGame& game) {
    return static_cast<int>(game.engine().FindWithTag("TouchGuide").size());
}
int Hands(TestGame& game) {
    return static_cast<int>(game.engine().FindWithTag("TutorialHand").size());
}

// From the title screen into the tutorial game.
void StartTutorial(TestGame& game) {
    ToMenu(game);
    ASSERT_TRUE(game.Tap("TutorialBtn"));
    game.Step(1);
    ASSERT_EQ(game.Scene(), "ClassicMode");
}

// The five takes that show all six texts; the cover starts to fade with the last one.
void TakeUpToTheLastText(TestGame& game) {
    for (int take = 0; take < 5; ++take) {
        game.StepSeconds(0.6);
        TakeWithPlayer(game);
    }
}

// Going to the background shows the pause panel although the tutorial hides the button.
void ToTheBackground(TestGame& game) {
    game.engine().SetApplicationPaused(true);
    game.Step(1);
    ASSERT_NE(game.Find("PausePanel"), nullptr);
    ASSERT_EQ(game.engine().TimeScale(), 0.0);
}

TEST(Tutorial, FromTheFirstRunMenuToThePlainMenu) {
    TestGame game;
    ToMenu(game);
    // The first-run menu draws the player to the tutorial button.
    game.StepSeconds(1.6);
    EXPECT_EQ(game.Label("TutorialText"), "Let's Start the Tutorial !!");
    EXPECT_NE(game.Find("TutorialHand(Clone)"), nullptr);
    ASSERT_TRUE(game.Tap("TutorialBtn"));
    game.Step(1);
    ASSERT_EQ(game.Scene(), "ClassicMode");
    EXPECT_EQ(GameManager::Instance()->sceneState, GameScene::TUTORIAL);
    EXPECT_EQ(game.Find("PauseBtn"), nullptr);

    StageController* stage = Stage(game);
    Board* board = stage->GetBoard();
    EXPECT_EQ(game.Label("GuideText"),
              "Please compare my card with the dummy card and look for the same picture.");
    const char* texts[] = {"Get a card! Look for it again.", "Do it again!",
                           "Touching an image that is not the same causes a touch delay.",
                           "Do it by yourself!", "Good job! Let's go to the menu screen."};
    for (int take = 1; take <= 5; ++take) {
        SCOPED_TRACE(take);
        game.StepSeconds(0.6);
        // One hint for each centre card until the fourth take, none after.
        EXPECT_EQ(Hints(game), take <= 4 ? 2 : 0);
        EXPECT_EQ(Hands(game), take <= 4 ? 1 : 0);
        if (take <= 4) {
            // The hint marks the icon that the player's card shares with the centre card.
            GameObject* match = IconOf(board->PlayerCardObj(), *board, true);
            bool marked = false;
            for (GameObject* m : game.engine().FindWithTag("TouchGuide")) {
                marked =
                    marked || glm::distance(m->WorldPosition(), match->WorldPosition()) < 0.01f;
            }
            EXPECT_TRUE(marked);
        }
        TakeWithPlayer(game);
        EXPECT_EQ(game.Label("GuideText"), texts[take - 1]);
    }
    game.StepSeconds(0.6);
    EXPECT_EQ(Hints(game) + Hands(game), 0);
    EXPECT_EQ(stage->PlayTime(), 0.0f);
    EXPECT_EQ(game.Scene(), "ClassicMode");
    EXPECT_EQ(game.Prefs().GetString("Tutorial"), "");

    // After the last text any touch that is not locked ends the tutorial.
    game.TapScreen({20, 20});
    game.Step(1);
    ASSERT_EQ(game.Scene(), "Menu");
    EXPECT_EQ(game.Prefs().GetString("Tutorial"), "TRUE");
    EXPECT_TRUE(GameManager::Instance()->bIsTutor);
    EXPECT_EQ(Count(game.PlayedClips(), "sounds/inGameBackground.wav"), 0);

    // The first visit after the tutorial explains the modes once.
    auto* menu = game.Find("MenuUIManager")->GetComponent<MenuUIManager>();
    ASSERT_NE(game.Find("TutorialModeExplain"), nullptr);
    EXPECT_EQ(game.Label("TutorialText"), "Game Mode Explain");
    game.StepSeconds(2.0);
    game.TapScreen({270, 300});
    game.Step(1);
    EXPECT_NE(game.Find("TutorialPanel"), nullptr);  // too early: nothing happens
    game.StepSeconds(1.2);
    EXPECT_TRUE(menu->TouchAble());
    game.TapScreen({270, 300});
    game.Step(1);
    EXPECT_EQ(game.Find("TutorialPanel"), nullptr);
    EXPECT_TRUE(GameManager::Instance()->bIsModeExplain);

    // Leaving and coming back opens the plain menu.
    game.engine().LoadSceneNow("Menu");
    game.Step(1);
    EXPECT_EQ(game.Find("TutorialPanel"), nullptr);
    EXPECT_EQ(game.Find("TutorialModeExplain"), nullptr);
}

TEST(Tutorial, WithoutATouchTheMenuLoadsWhenTheCoverIsOpaque) {
    TestGame game;
    StartTutorial(game);
    TakeUpToTheLastText(game);
    const double fadeStart = game.engine().Time();
    ASSERT_TRUE(game.RunUntil([&] { return game.Scene() == "Menu"; }, 3.0));
    EXPECT_NEAR(game.engine().Time() - fadeStart, 2.0, 0.05);
}

TEST(Tutorial, LeavingThroughThePausePanelBringsBackThePrompt) {
    TestGame game;
    StartTutorial(game);
    ToTheBackground(game);
    ASSERT_TRUE(game.Tap("MenuBtn"));
    game.Step(1);
    ASSERT_EQ(game.Scene(), "Menu");
    EXPECT_EQ(game.engine().TimeScale(), 1.0);
    game.StepSeconds(1.6);
    EXPECT_EQ(game.Label("TutorialText"), "Let's Start the Tutorial !!");
    EXPECT_FALSE(GameManager::Instance()->bIsTutor);
}

// After the fifth take the cover fades for 2 seconds; the app goes to the background at
// fadeAt seconds into it and comes back, and the player taps Resume.
void ResumeDuringTheFade(TestGame& game, double fadeAt) {
    StartTutorial(game);
    TakeUpToTheLastText(game);
    game.StepSeconds(fadeAt);
    ToTheBackground(game);
    game.engine().SetApplicationPaused(false);
    game.StepSeconds(1.0);
    // Coming back leaves the panel up and the game stopped until the player chooses.
    ASSERT_NE(game.Find("PausePanel"), nullptr);
    ASSERT_EQ(game.engine().TimeScale(), 0.0);
    ASSERT_TRUE(game.Tap("ResumeBtn"));
}

TEST(Tutorial, ResumedDuringTheFadeTheGameRunsOnAndTheMenuLoadsWithTheFade) {
    for (double fadeAt : {0.1, 1.0, 1.9}) {
        SCOPED_TRACE(fadeAt);
        TestGame game;
        ResumeDuringTheFade(game, fadeAt);
        // The tap on Resume is meant for the panel: it neither ends the tutorial at once
        // nor leaves the game stopped.
        EXPECT_EQ(game.Scene(), "ClassicMode");
        EXPECT_EQ(game.Find("PausePanel"), nullptr);
        EXPECT_EQ(game.engine().TimeScale(), 1.0);
        const double resumed = game.engine().Time();
        ASSERT_TRUE(game.RunUntil([&] { return game.Scene() == "Menu"; }, 3.0));
        EXPECT_NEAR(game.engine().Time() - resumed, 2.0 - fadeAt, 0.1);
        EXPECT_EQ(game.engine().TimeScale(), 1.0);
        EXPECT_EQ(game.Prefs().GetString("Tutorial"), "TRUE");

        // The menu moves: its mode explanation opens, takes a touch and closes.
        game.StepSeconds(3.2);
        ASSERT_NE(game.Find("TutorialPanel"), nullptr);
        game.TapScreen({270, 300});
        game.Step(1);
        EXPECT_EQ(game.Find("TutorialPanel"), nullptr);
        EXPECT_TRUE(GameManager::Instance()->bIsModeExplain);
    }
}

TEST(Tutorial, AnyTouchAfterResumeStillEndsTheTutorialAtOnce) {
    TestGame game;
    ResumeDuringTheFade(game, 0.5);
    ASSERT_EQ(game.Scene(), "ClassicMode");
    game.TapScreen({20, 20});
    game.Step(1);
    EXPECT_EQ(game.Scene(), "Menu");
    EXPECT_EQ(game.engine().TimeScale(), 1.0);
}

TEST(Tutorial, ASceneLoadedFromThePausedTutorialRunsInRealTime) {
    TestGame game;
    StartTutorial(game);
    ToTheBackground(game);
    // A load that does not come from the panel's buttons, as the end of the tutorial does.
    game.engine().LoadScene("Menu");
    game.Step(1);
    ASSERT_EQ(game.Scene(), "Menu");
    EXPECT_EQ(game.engine().TimeScale(), 1.0);
}

}  // namespace
}  // namespace om
