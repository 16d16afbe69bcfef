// The result screen's headline, labels and record rules, through the real "Result" scene.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>

#include "GameFlow.h"
#include "platform/services/GamesClient.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "records/GPGSIds.h"
#include "records/GameResult.h"
#include "records/RecordFormat.h"

namespace om {
namespace {

using flow::Finished;
using flow::ShowResult;

std::vector<LocalGamesClient::Entry> Board(TestGame& game, const std::string& id) {
    game.Step(1);  // submissions complete on the next frame
    return static_cast<LocalGamesClient*>(game.engine().Games())->Scores(id);
}

TEST(ResultScreen, ClassicWinsAndLossesUpdateTheLevelsRecords) {
    TestGame game;
    game.Step(2);  // signed in
    const GameLevel N = GameLevel::NORMAL;
    struct Step {
        int p1, p2;
        float time;
        const char* headline;
        int wins, losses;
        float best, total;
        bool reported;
    };
    const Step steps[] = {
        {15, 16, 50.0f, "LOSE", 0, 1, 0.0f, 50.0f, false},   // a loss never sets the best
        {16, 15, 90.0f, "WIN", 1, 1, 90.0f, 140.0f, true},   // first win: any time is best
        {20, 11, 95.0f, "WIN", 2, 1, 90.0f, 235.0f, false},  // slower: no change
        {20, 11, 90.0f, "WIN", 3, 1, 90.0f, 325.0f, false},  // equal: no new best
        {25, 6, 61.7f, "WIN", 4, 1, 61.7f, 386.7f, true},
    };
    int reports = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.time);
        ShowResult(game, {GameMode::CLASSIC, N, s.p1, s.p2, 0, s.time});
        EXPECT_FALSE(GameManager::Instance()->isGameOver);
        EXPECT_EQ(game.Label("ResultText"), s.headline);
        EXPECT_EQ(game.Label("P1Text"), "Player");
        EXPECT_EQ(game.Label("P2Text"), "COM");
        EXPECT_EQ(game.Label("P1CardCnt"), format::Cards(s.p1));
        EXPECT_EQ(game.Prefs().GetInt("Classic_Normal_Win"), s.wins);
        EXPECT_EQ(game.Prefs().GetInt("Classic_Normal_Lose"), s.losses);
        EXPECT_FLOAT_EQ(game.Prefs().GetFloat("Classic_Normal_BestTime"), s.best);
        EXPECT_NEAR(game.Prefs().GetFloat("Classic_Normal_TotalPlayTime"), s.total, 1e-3);
        EXPECT_EQ(game.Label("Canvas/ClassicResult/Value"), std::to_string(s.wins));
        // The rows under the wins: losses, this game's time and the best time.
        const GameResult* result = game.Find("GameResult")->GetComponent<GameResult>();
        EXPECT_EQ(result->classicWin->text, std::to_string(s.wins));
        EXPECT_EQ(result->classicLose->text, std::to_string(s.losses));
        EXPECT_EQ(result->classicPlayTime->text, format::Time(s.time));
        EXPECT_EQ(result->classicBestTime->text, format::Time(s.best));
        EXPECT_EQ(game.Find("ComboResult"), nullptr);
        if (s.reported)
            ++reports;
        // The board holds the latest reported record, and only a new best is reported.
        auto board = Board(game, GPGSIds::leaderboard_classic_normal);
        ASSERT_EQ(board.size(), reports > 0 ? 1u : 0u);
        if (reports > 0) {
            EXPECT_EQ(board[0].score, static_cast<int64_t>(s.best));
        }
    }
    // 61.7 seconds are sent as 61 whole seconds.
    EXPECT_EQ(Board(game, GPGSIds::leaderboard_classic_normal).at(0).score, 61);
    EXPECT_EQ(game.Prefs().GetInt("Classic_Easy_Win"), 0);  // other levels untouched
}

// The headline names what was played, and a win, a loss and the end of a Combo or Multi game
// each have a banner and headline colour of their own.
TEST(ResultScreen, TheHeadlineNamesTheGameAndAWinLooksUnlikeALoss) {
    TestGame game;
    game.Step(2);
    struct Case {
        GameMode mode;
        GameLevel level;
        int p1, p2;
        const char* headline;
        const char* played;
        GameResult::Mood mood;
    };
    const Case cases[] = {
        {GameMode::CLASSIC, GameLevel::HARD, 30, 26, "WIN", "Classic \xC2\xB7 HARD",
         GameResult::WinMood()},
        {GameMode::CLASSIC, GameLevel::EASY, 9, 12, "LOSE", "Classic \xC2\xB7 EASY",
         GameResult::LoseMood()},
        {GameMode::COMBO, GameLevel::NORMAL, 5, 0, "GAME OVER", "Combo \xC2\xB7 NORMAL",
         GameResult::GameOverMood()},
        {GameMode::MULTI, GameLevel::NORMAL, 12, 19, "GAME OVER", "Multi \xC2\xB7 NORMAL",
         GameResult::GameOverMood()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.played);
        ShowResult(game, {c.mode, c.level, c.p1, c.p2, 0, 40.0f});
        const GameResult* result = game.Find("GameResult")->GetComponent<GameResult>();
        EXPECT_EQ(result->resultText->text, c.headline);
        EXPECT_EQ(result->playedText->text, c.played);
        EXPECT_EQ(result->resultBanner->color, c.mood.banner);
        EXPECT_EQ(result->resultText->color, c.mood.headline);
    }
    const GameResult::Mood moods[] = {GameResult::WinMood(), GameResult::LoseMood(),
                                      GameResult::GameOverMood()};
    for (size_t a = 0; a < std::size(moods); ++a) {
        for (size_t b = 0; b < a; ++b) {
            EXPECT_NE(moods[a].banner, moods[b].banner) << a << " and " << b;
            EXPECT_NE(moods[a].headline, moods[b].headline) << a << " and " << b;
        }
    }
    EXPECT_EQ(GameResult::PlayedLabel(GameMode::CLASSIC, GameLevel::TUTORIAL), "Classic");
}

TEST(ResultScreen, AnEasyRecordIsNeverReported) {
    TestGame game;
    game.Step(2);
    ShowResult(game, {GameMode::CLASSIC, GameLevel::EASY, 11, 10, 0, 40.0f});
    EXPECT_FLOAT_EQ(game.Prefs().GetFloat("Classic_Easy_BestTime"), 40.0f);
    for (const auto& id : {GPGSIds::leaderboard_classic_normal, GPGSIds::leaderboard_classic_hard})
        EXPECT_TRUE(Board(game, id).empty());
}

TEST(ResultScreen, ComboGamesKeepTheHighestComboAndTheLongestTime) {
    TestGame game;
    game.Step(2);
    const GameLevel H = GameLevel::HARD;
    struct Step {
        int combo;
        float time;
        int max;
        float best;
    };
    const Step steps[] = {{7, 20.0f, 7, 20.0f}, {7, 30.0f, 7, 30.0f}, {8, 10.0f, 8, 30.0f}};
    for (const Step& s : steps) {
        ShowResult(game, {GameMode::COMBO, H, s.combo + 1, 0, s.combo, s.time});
        EXPECT_EQ(game.Label("ResultText"), "GAME OVER");
        EXPECT_EQ(game.Label("CurComboText"), format::Combo(s.combo));
        EXPECT_EQ(game.Prefs().GetInt("Combo_Hard_MaxCombo"), s.max);
        EXPECT_FLOAT_EQ(game.Prefs().GetFloat("Combo_Hard_BestTime"), s.best);
        EXPECT_EQ(game.Find("VsResult"), nullptr);
        EXPECT_EQ(game.Label("Canvas/ComboResult/Value"), std::to_string(s.max));
    }
    EXPECT_NEAR(game.Prefs().GetFloat("Combo_Hard_TotalPlayTime"), 60.0f, 1e-3);
    auto board = Board(game, GPGSIds::leaderboard_combo_hard);
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0].score, 8);
}

TEST(ResultScreen, MultiShowsBothPilesAndStoresNothing) {
    TestGame game;
    ShowResult(game, {GameMode::MULTI, GameLevel::NORMAL, 12, 19, 3, 70.0f});
    EXPECT_EQ(game.Label("ResultText"), "GAME OVER");
    EXPECT_EQ(game.Label("P1Text"), "Player1");
    EXPECT_EQ(game.Label("P2Text"), "Player2");
    EXPECT_EQ(game.Label("P1CardCnt"), "12Cards");
    EXPECT_EQ(game.Label("P2CardCnt"), "19Cards");
    for (const char* key : {"Classic_Normal_Win", "Classic_Normal_Lose", "Combo_Normal_MaxCombo"})
        EXPECT_FALSE(game.Prefs().HasKey(key)) << key;
}

TEST(ResultScreen, ButtonsLeadOnAndTheCountsStayReadable) {
    TestGame game;
    ShowResult(game, {GameMode::CLASSIC, GameLevel::EASY, 11, 10, 2, 33.0f});
    ASSERT_TRUE(game.Tap("RestartBtn"));
    game.Step(1);
    EXPECT_EQ(game.Scene(), "ClassicMode");
    EXPECT_EQ(GameManager::Instance()->gameLevel, GameLevel::EASY);
    // The finished game's counts are still there until the next game ends.
    EXPECT_EQ(GameManager::Instance()->player1CardCnt, 11);
    game.engine().LoadSceneNow("Result");
    ASSERT_TRUE(game.Tap("MenuBtn"));
    game.Step(1);
    EXPECT_EQ(game.Scene(), "Menu");
}

// The count before and after a game: it is logged once it is stored, and a count that
// cannot grow stays at the largest int.
TEST(ResultScreen, ACountIsLoggedAfterItIsStoredAndHoldsAtTheLargestInt) {
    struct Case {
        int p1, p2;
        const char* key;
        int stored, after;
    };
    const Case cases[] = {
        {16, 15, "Classic_Hard_Win", 5, 6},
        {15, 16, "Classic_Hard_Lose", 5, 6},
        {16, 15, "Classic_Hard_Win", INT_MAX, INT_MAX},
        {15, 16, "Classic_Hard_Lose", INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.stored);
        TestGame game;
        game.Prefs().SetInt(c.key, c.stored);
        const std::string line = std::to_string(c.stored) + " -> " + std::to_string(c.after);
        // The count is the game end's first write: when it reaches the file, its line must
        // not be in the log yet.
        struct Watch {
            TestGame* game;
            std::string line;
            int changes = 0, early = 0;
        } watch{&game, line};
        sqlite3_update_hook(
            game.Prefs().Database(),
            [](void* arg, int, const char*, const char*, sqlite3_int64) {
                auto* w = static_cast<Watch*>(arg);
                if (w->changes++ == 0)
                    w->early = flow::Count(w->game->LogLines(), w->line);
            },
            &watch);
        ShowResult(game, {GameMode::CLASSIC, GameLevel::HARD, c.p1, c.p2, 0, 70.0f});
        sqlite3_update_hook(game.Prefs().Database(), nullptr, nullptr);
        EXPECT_EQ(flow::Count(game.LogLines(), line), 1);
        EXPECT_GT(watch.changes, 0);
        EXPECT_EQ(watch.early, 0);
        EXPECT_EQ(game.Prefs().GetInt(c.key), c.after);
        const auto values = flow::RecordValues(game, "ClassicResult");
        ASSERT_EQ(values.size(), 4u);
        EXPECT_EQ(values[c.p1 > c.p2 ? 0 : 1], std::to_string(c.after));
    }
}

}  // namespace
}  // namespace om
