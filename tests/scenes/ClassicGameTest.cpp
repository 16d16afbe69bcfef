// Whole Classic games on the headless backend, through the real scenes.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "GameFlow.h"
#include "core/Clip.h"
#include "platform/audio/AudioSource.h"
#include "platform/automation/Automation.h"
#include "records/SoundManager.h"
#include "stage/ClassicStageController.h"

namespace om {
namespace {

using namespace flow;

// A player who has finished the tutorial, from the title screen into a Classic game at the
// level of that button.
std::unique_ptr<TestGame> ClassicAt(const DataDir& data, const std::string& levelButton,
                                    uint64_t seed) {
    // The caller must have stored the tutorial flag in the data folder already. The seed is passed
    // to the game so that a test plays out the same way each run.
    auto game = std::make_unique<TestGame>(data.Path(), seed);
    ToMenu(*game);
    StartGame(*game, "ClassicModeBtn", levelButton, "ClassicMode");
    return game;
}

// A player who has finished the tutorial, in a Classic game at EASY.
class ClassicGame : public ::testing::Test {
  protected:
    void SetUp() override {
        data.SetString("Tutorial", "TRUE");
        game = ClassicAt(data, "EasyLevelBtn", 3);
        // The stage and its board belong to the loaded Classic scene. A test that runs on into the
        // result screen must stop using both pointers once the scene changes.
        stage = Stage(*game);
        board = stage->GetBoard();
    }
    // Declared before the game so that it is destroyed after it: the folder outlasts the game that
    // was opened on its path.
    DataDir data;
    std::unique_ptr<TestGame> game;
    StageController* stage = nullptr;
    Board* board = nullptr;
};

TEST_F(ClassicGame, OpeningLabelsShowOneCardEachAndTheRestOfTheDeck) {
    game->Step(1);
    EXPECT_EQ(game->Label("PlayerCardCnt"), "1");
    EXPECT_EQ(game->Label("EnemyCardCnt"), "1");
    // The deck's count includes the card lying in the centre. With one card each, that makes 21 in
    // all, and 19 takes empty the deck.
    EXPECT_EQ(game->Label("DummyCardCnt"), "19");
}

TEST_F(ClassicGame, TouchingTheMatchEveryTimeWins) {
    EXPECT_EQ(TakeAllCards(*game), 19);
    EXPECT_EQ(board->curEnemyCardCnt(), 1);  // the computer never got a turn
    ASSERT_TRUE(game->RunUntil([&] { return game->Scene() == "Result"; }, 1.5));
    EXPECT_EQ(game->Label("ResultText"), "WIN");
    // One card from the deal and 19 taken; the computer still has only its first.
    EXPECT_EQ(game->Label("P1CardCnt"), "20Cards");
    EXPECT_EQ(game->Label("P2CardCnt"), "1Cards");
    EXPECT_EQ(game->Prefs().GetInt("Classic_Easy_Win"), 1);
    EXPECT_EQ(game->Prefs().GetInt("Classic_Easy_Lose"), 0);
    float best = game->Prefs().GetFloat("Classic_Easy_BestTime");
    EXPECT_GT(best, 9.0f);  // 19 takes, each after the half-second card-move lock
    // After a single game the best time and the total are the same number, so the win must have
    // been added to both.
    EXPECT_FLOAT_EQ(game->Prefs().GetFloat("Classic_Easy_TotalPlayTime"), best);
    EXPECT_EQ(game->Label("Canvas/ClassicResult/Value"), "1");
    EXPECT_EQ(Count(game->LogLines(), "p1 easy Win!!!!!"), 1);
}

TEST_F(ClassicGame, APlayerWhoNeverTouchesLosesWithTheComputerTakingEveryFourOrFiveSeconds) {
    std::vector<double> takes;
    int seen = board->curEnemyCardCnt();
    // The longest game is 19 waits of 5 seconds, or 95 seconds; the limit of 200 only stops a game
    // that never ends.
    while (game->Scene() == "ClassicMode" && game->engine().Time() < 200) {
        game->Step(1);
        // The step may have loaded the result screen, so the scene is checked again before the
        // board is read.
        if (game->Scene() != "ClassicMode")
            break;
        if (board->curEnemyCardCnt() != seen) {
            seen = board->curEnemyCardCnt();
            takes.push_back(game->engine().Time());
        }
    }
    ASSERT_EQ(takes.size(), 19u);
    // Starts at the second take: the first one's time also includes the title and the menu, so it
    // is no measure of a wait. The margin of 0.02 is a little over one frame of 1/60 second.
    for (size_t i = 1; i < takes.size(); ++i) {
        double gap = takes[i] - takes[i - 1];
        EXPECT_TRUE(std::abs(gap - 4.0) < 0.02 || std::abs(gap - 5.0) < 0.02) << gap;
    }
    ASSERT_EQ(game->Scene(), "Result");
    EXPECT_EQ(game->Label("ResultText"), "LOSE");
    EXPECT_EQ(game->Prefs().GetInt("Classic_Easy_Lose"), 1);
    EXPECT_EQ(game->Prefs().GetInt("Classic_Easy_Win"), 0);
    // A lost game leaves the best time unset but still counts towards the play time, which is over
    // 76 seconds even if every wait were the short one.
    EXPECT_EQ(game->Prefs().GetFloat("Classic_Easy_BestTime"), 0.0f);
    EXPECT_GT(game->Prefs().GetFloat("Classic_Easy_TotalPlayTime"), 19 * 4.0f);
}

TEST(ClassicComputer, WaitsFourOrFiveSecondsUpToNormalAndFiveOrSixAtHard) {
    struct Case {
        const char* button;
        GameLevel level;
        int shortWait, longWait;
    };
    const Case cases[] = {
        {"EasyLevelBtn", GameLevel::EASY, 4, 5},
        {"NormalLevelBtn", GameLevel::NORMAL, 4, 5},
        {"HardLevelBtn", GameLevel::HARD, 5, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        DataDir data;
        data.SetString("Tutorial", "TRUE");
        auto game = ClassicAt(data, c.button, 11);
        ASSERT_EQ(GameManager::Instance()->gameLevel, c.level);
        StageController* stage = Stage(*game);
        Board* board = stage->GetBoard();
        // The first wait counts from the scene start, each later one from the last take.
        std::set<int> waits;
        int takes = 0, seen = board->curEnemyCardCnt();
        float last = 0;
        // Twelve takes leave cards in the deck, so the game is still on. They need at most 72
        // seconds at HARD, which the limit of 100 covers, and a failed check ends the loop at the
        // first bad wait.
        while (takes < 12 && stage->PlayTime() < 100 && !::testing::Test::HasFailure()) {
            game->Step(1);
            if (board->curEnemyCardCnt() == seen)
                continue;
            seen = board->curEnemyCardCnt();
            const float wait = stage->PlayTime() - last;
            last = stage->PlayTime();
            // Rounding finds the nearest whole second and the check then asks for it within 0.02:
            // a wait of 4.99 counts as 5, while one of 4.45 rounds to 4 and fails.
            const int whole = static_cast<int>(std::lround(wait));
            EXPECT_NEAR(wait, whole, 0.02) << "take " << takes;
            waits.insert(whole);
            ++takes;
        }
        EXPECT_EQ(takes, 12);
        // Comparing whole sets asks for two things: no wait of another length, and both lengths
        // seen at least once within the twelve takes.
        EXPECT_EQ(waits, (std::set<int>{c.shortWait, c.longWait}));
    }
}

TEST_F(ClassicGame, TheSharedIconOnTheCentreCardOrTheComputersCardTakesNothing) {
    game->StepSeconds(0.5);  // the opening cards have landed
    struct Case {
        const char* card;
        std::vector<GameObject*> (Board::*icons)() const;
    };
    const Case cases[] = {{"centre", &Board::DummyCardObj}, {"computer", &Board::EnemyCardObj}};
    // Noted before the touches, so that a card leaving the deck shows up even if neither player's
    // count changes.
    const int dealt = board->CurGameCardCnt();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        // Every icon of the centre card is on the centre card, and the computer's card
        // shares one with it: only the owner test tells these touches from a take.
        GameObject* icon = IconOf((board->*c.icons)(), *board, true);
        ASSERT_NE(icon, nullptr);
        game->TapWorld(glm::vec2(icon->WorldPosition()));
        game->Step(1);
        EXPECT_EQ(board->curPlayerCardCnt(), 1);
        EXPECT_EQ(board->curEnemyCardCnt(), 1);
        EXPECT_EQ(board->CurGameCardCnt(), dealt);
        // The touch must not count as a wrong one either: no lock and no penalty sound, just as
        // there is no card and no success sound.
        EXPECT_FALSE(stage->player1TouchDelay);
        EXPECT_EQ(Count(game->PlayedClips(), "sounds/clickSuccess.wav"), 0);
        EXPECT_EQ(Count(game->PlayedClips(), "sounds/clickPenalty.wav"), 0);
    }
    // The player's own card still takes.
    TakeWithPlayer(*game);
    EXPECT_EQ(board->curPlayerCardCnt(), 2);
}

TEST_F(ClassicGame, TheMusicPausesWithThePauseButtonAndStopsWhenTheGameIsLeft) {
    AudioSource* music = SoundManager::Instance()->Source(Clip::inGameBackground);
    EXPECT_TRUE(music->IsPlaying());
    ASSERT_TRUE(game->Tap("PauseBtn"));
    game->Step(1);
    // Both states are asked for because a stopped source is not playing either; only the paused
    // flag tells that the music can go on from where it was.
    EXPECT_TRUE(music->IsPaused());
    EXPECT_FALSE(music->IsPlaying());
    ASSERT_TRUE(game->Tap("ResumeBtn"));
    game->Step(1);
    EXPECT_TRUE(music->IsPlaying());

    // Paused once more before leaving, so that the menu button has to turn a paused source into a
    // stopped one.
    ASSERT_TRUE(game->Tap("PauseBtn"));
    game->Step(1);
    ASSERT_TRUE(game->Tap("MenuBtn"));
    game->Step(1);
    ASSERT_EQ(game->Scene(), "Menu");
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FALSE(music->IsPaused());  // stopped: the next game starts it from the beginning
}

TEST_F(ClassicGame, TheMusicStopsWhenTheResultScreenLoads) {
    AudioSource* music = SoundManager::Instance()->Source(Clip::inGameBackground);
    TakeAllCards(*game);
    EXPECT_TRUE(music->IsPlaying());  // until the game's scene goes
    ASSERT_TRUE(game->RunUntil([&] { return game->Scene() == "Result"; }, 1.5));
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FALSE(music->IsPaused());
}

TEST_F(ClassicGame, AWrongTouchLocksForOneSecondAndLeavesTheComputersWaitAlone) {
    // Three seconds in, the computer's first take is still at least one second off, so the wrong
    // touch falls inside its first wait.
    game->StepSeconds(3.0);
    // With false, the icon picked is one the centre card does not have, which makes the touch a
    // wrong one.
    GameObject* wrong = IconOf(board->PlayerCardObj(), *board, false);
    ASSERT_NE(wrong, nullptr);
    game->TapWorld(glm::vec2(wrong->WorldPosition()));
    ASSERT_TRUE(stage->player1TouchDelay);
    EXPECT_EQ(Count(game->PlayedClips(), "sounds/clickPenalty.wav"), 1);
    // The tap's press came one frame before its release.
    const double penaltyAt = stage->PlayTime() - 1.0 / 60;

    // A negative time means not seen yet. Each event is noted only the first time, and the run
    // goes on until both have come, in whichever order.
    double takenAt = -1, freedAt = -1;
    game->RunUntil(
        [&] {
            if (takenAt < 0 && board->curEnemyCardCnt() == 2)
                takenAt = stage->PlayTime();
            if (freedAt < 0 && !stage->player1TouchDelay)
                freedAt = stage->PlayTime();
            return takenAt >= 0 && freedAt >= 0;
        },
        6.0);
    EXPECT_NEAR(freedAt - penaltyAt, 1.0, 0.02);
    EXPECT_EQ(board->curPlayerCardCnt(), 1);
    // Counted from the scene start, as if the wrong touch had not happened.
    EXPECT_TRUE(std::abs(takenAt - 4.0) < 0.02 || std::abs(takenAt - 5.0) < 0.02) << takenAt;
}

TEST_F(ClassicGame, ATouchDuringTheCardMoveLockIsIgnored) {
    TakeWithPlayer(*game);
    // Two frames are about 0.03 seconds, well inside the half-second lock that follows a take.
    game->Step(2);
    ASSERT_TRUE(stage->player1TouchDelay);
    GameObject* wrong = IconOf(board->PlayerCardObj(), *board, false);
    game->TapWorld(glm::vec2(wrong->WorldPosition()));
    // The lock was already on, so the flag could not show whether the touch counted; the missing
    // penalty sound does.
    EXPECT_EQ(Count(game->PlayedClips(), "sounds/clickPenalty.wav"), 0);
}

TEST_F(ClassicGame, PausingAfterTheEndHoldsTheResultUntilResume) {
    TakeAllCards(*game);
    // The result is due one second after the last card. Pausing at 0.3 leaves 0.7, which must
    // still be left on resuming, however long the pause.
    game->StepSeconds(0.3);
    ASSERT_TRUE(game->Tap("PauseBtn"));
    game->Step(1);
    EXPECT_EQ(game->engine().TimeScale(), 0.0);
    // Longer than the whole delay, so a countdown that ignored the pause would have loaded the
    // result by now.
    game->StepSeconds(5.0);
    EXPECT_EQ(game->Scene(), "ClassicMode");
    ASSERT_TRUE(game->Tap("ResumeBtn"));
    double resumed = game->engine().Time();
    ASSERT_TRUE(game->RunUntil([&] { return game->Scene() == "Result"; }, 2.0));
    EXPECT_NEAR(game->engine().Time() - resumed, 0.7, 0.05);
}

TEST_F(ClassicGame, WhilePausedTheCardsCannotBeTouched) {
    game->StepSeconds(0.5);  // the opening cards have landed
    ASSERT_TRUE(game->Tap("PauseBtn"));
    game->StepSeconds(0.5);
    // An icon that would take the card if the game were running, so an unchanged count can only
    // come from the pause.
    GameObject* match = IconOf(board->PlayerCardObj(), *board, true);
    game->TapWorld(glm::vec2(match->WorldPosition()));
    EXPECT_EQ(board->curPlayerCardCnt(), 1);
    const float paused = stage->PlayTime();
    game->StepSeconds(3.0);
    EXPECT_EQ(stage->PlayTime(), paused);  // paused time does not count
    ASSERT_TRUE(game->Tap("ResumeBtn"));
    game->Step(1);
    // Once when the game began and once on resuming: going on after a pause is also listed as a
    // played clip.
    EXPECT_EQ(Count(game->PlayedClips(), "sounds/inGameBackground.wav"), 2);
    TakeWithPlayer(*game);
    EXPECT_EQ(board->curPlayerCardCnt(), 2);
}

TEST_F(ClassicGame, ATouchAfterTheLastCardChangesNothing) {
    TakeAllCards(*game);
    // By now the half-second lock of the last take is over and the result is not yet due, so it is
    // the end of the game and not the lock that must turn the touches away.
    game->StepSeconds(0.5);
    const auto clips = game->PlayedClips().size();
    const int player = board->curPlayerCardCnt(), enemy = board->curEnemyCardCnt();
    for (GameObject* icon : board->PlayerCardObj()) {
        game->TapWorld(glm::vec2(icon->WorldPosition()));
        // Each tap runs frames, so the result may load during this loop; the stage and the board
        // must not be read after that.
        if (game->Scene() != "ClassicMode")
            break;
        EXPECT_FALSE(stage->player1TouchDelay);
        EXPECT_EQ(board->curPlayerCardCnt(), player);
        EXPECT_EQ(board->curEnemyCardCnt(), enemy);
    }
    // Touches that did nothing make no sound at all, neither for success nor for a penalty.
    EXPECT_EQ(game->PlayedClips().size(), clips);
}

TEST_F(ClassicGame, AfterAComputerTakeTheNextComboReadsOne) {
    TakeWithPlayer(*game);
    TakeWithPlayer(*game);
    EXPECT_EQ(board->curPlayer1ComboCnt(), 2);
    // Six seconds is more than the longest wait at EASY, so the computer is sure to get its turn
    // while the player holds still.
    ASSERT_TRUE(game->RunUntil([&] { return board->curEnemyCardCnt() == 2; }, 6.0));
    TakeWithPlayer(*game);
    // The count began again from nothing; had it carried on from the two takes before, the label
    // would read 3COMBO.
    EXPECT_EQ(game->Label("ComboText"), "1COMBO");
}

TEST_F(ClassicGame, TheAutomationListingShowsIconNumbersAndStageCounts) {
    std::vector<std::string> lines;
    // The first function stands in for taking a screenshot, and the second collects the answers,
    // one line at a time.
    Automation automation(
        game->engine(), [](const std::string&, std::string*) { return true; },
        [&](const std::string& line) { lines.push_back(line); });
    // Feeding only hands the command over; it is answered in BeforeFrame, with no engine step in
    // between, so the listing shows the scene as dealt.
    automation.Feed("list");
    automation.BeforeFrame();
    int icons = 0;
    bool stageLine = false;
    for (const auto& line : lines) {
        icons += line.find("ImageNumber=") != std::string::npos;
        // Both counts have to be on the same line, since it is the stage's own entry that should
        // carry them.
        stageLine = stageLine || (line.find("playerCards=1") != std::string::npos &&
                                  line.find("deckLeft=19") != std::string::npos);
    }
    EXPECT_EQ(icons, 15);  // three cards of five icons
    EXPECT_TRUE(stageLine);
}

}  // namespace
}  // namespace om
