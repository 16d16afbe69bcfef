// Whole Combo games on the headless backend, through the real scenes: the player alone
// against a countdown that every take fills again.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GameFlow.h"
#include "core/Clip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "records/SoundManager.h"
#include "stage/ComboStageController.h"

namespace om {
namespace {

using namespace flow;

constexpr double kFrame = 1.0 / 60;

// A player who has finished the tutorial, from the title screen into a Combo game at the
// level of that button, by touch.
std::unique_ptr<TestGame> ComboAt(const DataDir& data, const std::string& levelButton,
                                  uint64_t seed) {
    auto game = std::make_unique<TestGame>(data.Path(), seed);
    ToMenu(*game);
    EXPECT_TRUE(game->Tap("ComboModeBtn"));
    game->StepSeconds(0.8);  // the level panel slides in
    EXPECT_TRUE(game->Tap(levelButton));
    EXPECT_TRUE(game->RunUntil([&] { return game->Scene() == "ComboMode"; }, 0.2));
    game->Step(1);  // the game's first frame
    return game;
}

ComboStageController* ComboStage(TestGame& game) {
    return dynamic_cast<ComboStageController*>(Stage(game));
}

// The icon numbers of the centre card, in ascending order.
std::vector<int> CentreIcons(const Board& board) {
    std::vector<int> icons;
    for (GameObject* icon : board.DummyCardObj())
        icons.push_back(icon->GetComponent<CardImage>()->ImageNumber());
    std::sort(icons.begin(), icons.end());
    return icons;
}

std::vector<int> SortedRow(const Board& board, int row) {
    std::vector<int> icons;
    for (int32_t n : board.DummyCard().Row(row))
        icons.push_back(n);
    std::sort(icons.begin(), icons.end());
    return icons;
}

class ComboGame : public ::testing::Test {
  protected:
    void Start(const std::string& levelButton, uint64_t seed = 5) {
        data.SetString("Tutorial", "TRUE");
        game = ComboAt(data, levelButton, seed);
        stage = ComboStage(*game);
        ASSERT_NE(stage, nullptr);
        board = stage->GetBoard();
    }
    // Steps until the countdown has run out and the frame after, which sees it, raises the
    // game-over flag and counts the play time for the last time; that play time. It is the
    // countdown plus up to two frames: the one that crosses zero and the one that sees it.
    float RunOut() {
        EXPECT_TRUE(game->RunUntil([&] { return stage->CountTime() < 0; }, 10.0));
        game->Step(1);
        return stage->PlayTime();
    }
    void TapIcon(bool match) {
        GameObject* icon = IconOf(board->PlayerCardObj(), *board, match);
        ASSERT_NE(icon, nullptr);
        game->TapWorld(glm::vec2(icon->WorldPosition()));
    }
    DataDir data;
    std::unique_ptr<TestGame> game;
    ComboStageController* stage = nullptr;
    Board* board = nullptr;
};

TEST_F(ComboGame, TheMenuLeadsToAComboTableWithOnlyThePlayersPile) {
    ASSERT_NO_FATAL_FAILURE(Start("NormalLevelBtn"));
    EXPECT_EQ(GameManager::Instance()->gameMode, GameMode::COMBO);
    EXPECT_EQ(GameManager::Instance()->sceneState, GameScene::INGAME);
    EXPECT_EQ(board->curPlayerCardCnt(), 1);
    EXPECT_EQ(board->curEnemyCardCnt(), 0);
    EXPECT_EQ(board->CurGameCardCnt(), 1);
    // The opponent's container holds its four fixed children and no card.
    EXPECT_EQ(game->Find("EnemyContainer")->ChildCount(), 4);
    for (const char* counter : {"PlayerCardCnt", "EnemyCardCnt", "DummyCardCnt"})
        EXPECT_EQ(game->Find(counter), nullptr) << counter;
    for (const std::string& line : game->LogLines())
        EXPECT_EQ(line.find("is not wired"), std::string::npos) << line;
}

TEST(ComboCountdown, StartsFullAtTheLevelsTimeAndReadsInTenthsOfASecond) {
    struct Case {
        const char* button;
        float full;
        const char* atStart;  // after the first frame
        const char* after;    // 0.7 s into the game
    };
    const Case cases[] = {{"EasyLevelBtn", 6, "6.0s", "5.3s"},
                          {"NormalLevelBtn", 5, "5.0s", "4.3s"},
                          {"HardLevelBtn", 5, "5.0s", "4.3s"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        DataDir data;
        data.SetString("Tutorial", "TRUE");
        auto game = ComboAt(data, c.button, 2);
        ComboStageController* stage = ComboStage(*game);
        ASSERT_NE(stage, nullptr);
        EXPECT_FLOAT_EQ(stage->CountTimeFix(), c.full);
        EXPECT_EQ(game->Label("CountTimeText"), c.atStart);
        const Slider* bar = stage->countTimeBar.Get();
        EXPECT_FLOAT_EQ(bar->MaxValue(), c.full);
        EXPECT_NEAR(bar->Value(), stage->CountTime(), 1e-4);
        game->RunUntil([&] { return stage->PlayTime() >= 0.7f - 1e-4f; }, 2.0);
        EXPECT_EQ(game->Label("CountTimeText"), c.after);
        // The bar falls with the countdown.
        EXPECT_NEAR(bar->Value(), stage->CountTime(), 1e-4);
    }
}

TEST_F(ComboGame, UntouchedAtEasyItRunsOutAfterSixSecondsAndTheResultFollowsASecondLater) {
    ASSERT_NO_FATAL_FAILURE(Start("EasyLevelBtn"));
    AudioSource* music = SoundManager::Instance()->Source(Clip::inGameBackground);
    EXPECT_TRUE(music->IsPlaying());
    const float ranOut = RunOut();
    EXPECT_NEAR(ranOut, 6.0, 3 * kFrame);
    const double ranOutAt = game->engine().Time();
    // From here on the stage only waits: the flag is raised in exactly one frame, and one
    // result load is started.
    int flagged = 0;
    ASSERT_TRUE(game->RunUntil(
        [&] {
            if (game->Scene() != "ComboMode")
                return true;
            flagged += GameManager::Instance()->isGameOver;
            EXPECT_LE(stage->RunningCoroutines("ResultSceneLoad"), 1);
            EXPECT_EQ(game->Label("CountTimeText"), "0.0s");
            return false;
        },
        2.0));
    EXPECT_EQ(flagged, 1);
    EXPECT_NEAR(game->engine().Time() - ranOutAt, 1.0, 3 * kFrame);
    ASSERT_EQ(game->Scene(), "Result");

    EXPECT_EQ(Count(game->LogLines(), "디스트로이디스트로"), 1);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FALSE(music->IsPaused());
    EXPECT_EQ(game->Label("ResultText"), "GAME OVER");
    EXPECT_EQ(game->Label("CurComboText"), "0 COMBO");
    EXPECT_EQ(GameManager::Instance()->player1Combo, 0);
    EXPECT_NEAR(GameManager::Instance()->playTime, 6.0, 3 * kFrame);
}

TEST_F(ComboGame, EveryTakeFillsTheCountdownAgainAndShowsTheCombo) {
    ASSERT_NO_FATAL_FAILURE(Start("NormalLevelBtn"));
    for (int take = 1; take <= 3; ++take) {
        SCOPED_TRACE(take);
        game->StepSeconds(1.5);
        ASSERT_LT(stage->CountTime(), 4.0f);
        TakeWithPlayer(*game);
        // The press took the card; the release frame has already counted down once.
        EXPECT_NEAR(stage->CountTime(), 5.0, kFrame + 1e-4);
        EXPECT_NEAR(stage->countTimeBar->Value(), stage->CountTime(), 1e-4);
        EXPECT_EQ(board->curPlayer1ComboCnt(), take);
        EXPECT_EQ(game->Label("ComboText"), std::to_string(take) + "COMBO");
    }
    // The half-second card-move lock runs from the full countdown.
    ASSERT_TRUE(game->RunUntil([&] { return !stage->player1TouchDelay; }, 1.0));
    EXPECT_NEAR(stage->CountTime(), 4.5, 2 * kFrame);
}

TEST_F(ComboGame, AWrongTouchCostsTheLockOutOfTheTimeLeftAndDoesNotRefill) {
    ASSERT_NO_FATAL_FAILURE(Start("NormalLevelBtn"));
    game->StepSeconds(2.0);
    const float before = stage->CountTime();
    TapIcon(false);
    ASSERT_TRUE(stage->player1TouchDelay);
    EXPECT_EQ(Count(game->PlayedClips(), "sounds/clickPenalty.wav"), 1);
    EXPECT_LT(stage->CountTime(), before);  // still running down
    EXPECT_EQ(board->curPlayer1ComboCnt(), 0);
    // The lock ends a second later, with a second less on the clock.
    ASSERT_TRUE(game->RunUntil([&] { return !stage->player1TouchDelay; }, 1.5));
    EXPECT_NEAR(stage->CountTime(), before - 1.0, 3 * kFrame);
    // Untouched from here, the game runs out at its first five seconds.
    EXPECT_NEAR(RunOut(), 5.0, 3 * kFrame);
    EXPECT_EQ(board->curPlayerCardCnt(), 1);
}

TEST_F(ComboGame, AHardGameOfSixtyTakesRunsOnPastTheEndOfTheDeck) {
    ASSERT_NO_FATAL_FAILURE(Start("HardLevelBtn"));
    const int deck = board->GameCardCnt();
    ASSERT_EQ(deck, 57);
    const std::vector<int> firstCentre = CentreIcons(*board);
    EXPECT_EQ(firstCentre, SortedRow(*board, 1));
    for (int take = 1; take <= 60 && !HasFatalFailure(); ++take) {
        SCOPED_TRACE(take);
        TakeWithPlayer(*game);
        ASSERT_EQ(game->Scene(), "ComboMode");
        EXPECT_EQ(board->CurGameCardCnt(), (take + 1) % deck);
        EXPECT_EQ(CentreIcons(*board), SortedRow(*board, (take + 1) % deck));
        if (take == deck - 1) {
            EXPECT_EQ(board->CurGameCardCnt(), 0);  // the deck's first card is up again
        }
        if (take == deck) {
            // The 58th centre card is the one that the game started with.
            EXPECT_EQ(CentreIcons(*board), firstCentre);
        }
    }
    EXPECT_EQ(board->curPlayer1ComboCnt(), 60);
    EXPECT_EQ(board->curPlayerCardCnt(), 61);
    EXPECT_EQ(Count(game->LogLines(), "콤보모드 무한반복!!!"), 1);
    EXPECT_FALSE(GameManager::Instance()->isGameOver);
    RunOut();
    ASSERT_TRUE(game->RunUntil([&] { return game->Scene() == "Result"; }, 1.5));
    EXPECT_EQ(game->Label("CurComboText"), "60 COMBO");
    EXPECT_EQ(game->Prefs().GetInt("Combo_Hard_MaxCombo"), 60);
}

TEST_F(ComboGame, NoTouchIsJudgedOnceTheCountdownHasRunOut) {
    ASSERT_NO_FATAL_FAILURE(Start("EasyLevelBtn"));
    RunOut();
    const auto clips = game->PlayedClips().size();
    for (bool match : {true, false}) {
        SCOPED_TRACE(match);
        TapIcon(match);
        ASSERT_EQ(game->Scene(), "ComboMode");
        EXPECT_FALSE(stage->player1TouchDelay);
        EXPECT_EQ(board->curPlayerCardCnt(), 1);
        EXPECT_EQ(board->CurGameCardCnt(), 1);
        EXPECT_LT(stage->CountTime(), 0.0f);  // nothing brings the countdown back
    }
    EXPECT_EQ(game->PlayedClips().size(), clips);
    ASSERT_TRUE(game->RunUntil([&] { return game->Scene() == "Result"; }, 1.5));
    EXPECT_EQ(game->Label("CurComboText"), "0 COMBO");
}

TEST_F(ComboGame, PausingHoldsTheCountdown) {
    ASSERT_NO_FATAL_FAILURE(Start("NormalLevelBtn"));
    game->StepSeconds(1.0);
    ASSERT_TRUE(game->Tap("PauseBtn"));
    game->Step(1);
    const float held = stage->CountTime();
    game->StepSeconds(10.0);
    EXPECT_EQ(stage->CountTime(), held);
    EXPECT_EQ(game->Scene(), "ComboMode");
    ASSERT_TRUE(game->Tap("ResumeBtn"));
    EXPECT_NEAR(RunOut(), 5.0, 3 * kFrame);
}

TEST_F(ComboGame, TheResultScreenStoresTheLevelsRecordsAndPlaysTheSameLevelAgain) {
    ASSERT_NO_FATAL_FAILURE(Start("NormalLevelBtn"));
    // First game: three takes, then the countdown runs out.
    for (int i = 0; i < 3; ++i)
        TakeWithPlayer(*game);
    const float firstTime = RunOut();
    ASSERT_TRUE(game->RunUntil([&] { return game->Scene() == "Result"; }, 1.5));
    EXPECT_EQ(game->Label("CurComboText"), "3 COMBO");
    EXPECT_EQ(game->Prefs().GetInt("Combo_Normal_MaxCombo"), 3);
    EXPECT_NEAR(game->Prefs().GetFloat("Combo_Normal_BestTime"), firstTime, 1e-3);
    EXPECT_NEAR(game->Prefs().GetFloat("Combo_Normal_TotalPlayTime"), firstTime, 1e-3);
    char played[16];
    std::snprintf(played, sizeof played, "%.1f", static_cast<double>(firstTime));
    EXPECT_EQ(RecordValues(*game, "ComboResult"), (std::vector<std::string>{"3", played, played}));

    // Play again: the same mode at the same level. One take, a shorter game.
    ASSERT_TRUE(game->Tap("RestartBtn"));
    game->Step(2);
    ASSERT_EQ(game->Scene(), "ComboMode");
    EXPECT_EQ(GameManager::Instance()->gameLevel, GameLevel::NORMAL);
    stage = ComboStage(*game);
    board = stage->GetBoard();
    EXPECT_FLOAT_EQ(stage->CountTimeFix(), 5);
    TakeWithPlayer(*game);
    const float secondTime = RunOut();
    ASSERT_LT(secondTime, firstTime);
    ASSERT_TRUE(game->RunUntil([&] { return game->Scene() == "Result"; }, 1.5));
    EXPECT_EQ(game->Label("CurComboText"), "1 COMBO");
    EXPECT_EQ(game->Prefs().GetInt("Combo_Normal_MaxCombo"), 3);
    EXPECT_NEAR(game->Prefs().GetFloat("Combo_Normal_BestTime"), firstTime, 1e-3);
    EXPECT_NEAR(game->Prefs().GetFloat("Combo_Normal_TotalPlayTime"), firstTime + secondTime, 1e-3);
    std::snprintf(played, sizeof played, "%.1f", static_cast<double>(secondTime));
    char best[16];
    std::snprintf(best, sizeof best, "%.1f", static_cast<double>(firstTime));
    EXPECT_EQ(RecordValues(*game, "ComboResult"), (std::vector<std::string>{"3", played, best}));
    // Other levels and the Classic records are untouched.
    EXPECT_EQ(game->Prefs().GetInt("Combo_Easy_MaxCombo"), 0);
    EXPECT_EQ(game->Prefs().GetFloat("Classic_Normal_TotalPlayTime"), 0.0f);
}

}  // namespace
}  // namespace om
