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

// The frame stepped here lets a submission made just before arrive in the list. The cast is
// unchecked: it holds only while the test engine's games service is a LocalGamesClient.
std::vector<LocalGamesClient::Entry> Board(TestGame& game, const std::string& id) {
    game.Step(1);  // submissions complete on the next frame
    return static_cast<LocalGamesClient*>(game.engine().Games())->Scores(id);
}

TEST(ResultScreen, ClassicWinsAndLossesUpdateTheLevelsRecords) {
    TestGame game;
    game.Step(2);  // signed in
    const GameLevel N = GameLevel::NORMAL;
    // The rows are one player's history in a single store, so wins, losses, best and total carry
    // over from row to row; the total runs 50, 140, 235, 325, 386.7. Moving or changing a row
    // shifts the values expected after it.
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
        // The total is a running sum of floats and gathers rounding errors, so it gets a wider
        // margin than the best time, which is one game's time.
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
        // The board keeps one entry for the player, so its size stays 1 after a second report.
        // After the first row, a loss, it is still empty; after the slower and the equal win it
        // still holds 90.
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
    // The bytes C2 B7 are the middle dot in UTF-8. A hex escape runs on over any hex digit that
    // follows, so without the space the E of EASY would become part of it.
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
        // b stays below a, so the three moods give the pairs (1, 0), (2, 0) and (2, 1), and no
        // mood is compared with itself.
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
    // The record is kept locally, so the empty boards below mean that only the report was left
    // out. The two frames at the start cover the sign-in, which rules out its absence as the
    // reason.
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
    // The two records move independently: the second game ties the combo and beats the time, the
    // third beats the combo in a shorter time. The bests end at 8 and 30 seconds, taken from
    // different games.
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
    // Every game counts towards the total, whether or not it set a record: 20 + 30 + 10 = 60.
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
    // HasKey is asked because GetInt gives 0 for a key that was never written, which would look
    // the same as a stored 0.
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
    // Restart has left the result screen, so it is loaded again directly to try its other button.
    // No other game has ended in between.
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
    // One more than INT_MAX would overflow an int, which is undefined in C++. In those rows the
    // count stays as it is, and the expected log line has the same number on both sides.
    const Case cases[] = {
        {16, 15, "Classic_Hard_Win", 5, 6},
        {15, 16, "Classic_Hard_Lose", 5, 6},
        {16, 15, "Classic_Hard_Win", INT_MAX, INT_MAX},
        {15, 16, "Classic_Hard_Lose", INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.stored);
        TestGame game;
        // Written before the hook is set, so that this write is not taken for the game's first
        // one.
        game.Prefs().SetInt(c.key, c.stored);
        const std::string line = std::to_string(c.stored) + " -> " + std::to_string(c.after);
        // The count is the game end's first write: when it reaches the file, its line must
        // not be in the log yet.
        struct Watch {
            // changes counts the rows written while the hook is set; early keeps how many matching
            // log lines existed at the first of them.
            TestGame* game;
            std::string line;
            int changes = 0, early = 0;
        } watch{&game, line};
        // SQLite calls the hook for a row inserted, updated or deleted through this connection. It
        // takes a plain C function pointer, which a lambda gives only without captures, so the
        // state travels through the last argument. The callback must not change the database
        // through the same connection.
        sqlite3_update_hook(
            game.Prefs().Database(),
            [](void* arg, int, const char*, const char*, sqlite3_int64) {
                auto* w = static_cast<Watch*>(arg);
                if (w->changes++ == 0)
                    w->early = flow::Count(w->game->LogLines(), w->line);
            },
            &watch);
        ShowResult(game, {GameMode::CLASSIC, GameLevel::HARD, c.p1, c.p2, 0, 70.0f});
        // Taken off while watch still exists. watch is declared after game and so is destroyed
        // first; a write made while the game shuts down would otherwise reach a dead object.
        sqlite3_update_hook(game.Prefs().Database(), nullptr, nullptr);
        EXPECT_EQ(flow::Count(game.LogLines(), line), 1);
        // Without this check, a hook that never ran would leave early at 0 and the next line would
        // prove nothing.
        EXPECT_GT(watch.changes, 0);
        EXPECT_EQ(watch.early, 0);
        EXPECT_EQ(game.Prefs().GetInt(c.key), c.after);
        const auto values = flow::RecordValues(game, "ClassicResult");
        ASSERT_EQ(values.size(), 4u);
        // The values come as wins, losses, this game's time and the best time, so a win is found
        // at 0 and a loss at 1.
        EXPECT_EQ(values[c.p1 > c.p2 ? 0 : 1], std::to_string(c.after));
    }
}

}  // namespace
}  // namespace om

namespace om {
namespace {

using flow::Finished;
using flow::ShowResult;

bool Shown(TestGame& game, const std::string& path) {
    return game.Find(path) != nullptr;
}

// "New best!" stands beside a record only in the game that beat it: a first record counts,
// an equal one or a loss never does.
TEST(ResultScreen, NewBestMarksOnlyARecordTheGameBeat) {
    struct Step {
        Finished game;
        bool bestTime;
        bool bestCombo;
    };
    const GameLevel N = GameLevel::NORMAL;
    // One store runs through all rows, so their order matters: 90.0 is new as the first win, later
    // only ties itself, and 61.7 beats it. Combo has records of its own, so its first game marks
    // both. Its 10.0 s fall short of the best 30.0 although 8 takes are new, and the next game
    // ties both.
    const Step steps[] = {
        {{GameMode::CLASSIC, N, 15, 16, 0, 50.0f}, false, false},  // a loss
        {{GameMode::CLASSIC, N, 16, 15, 0, 90.0f}, true, false},   // the first win
        {{GameMode::CLASSIC, N, 20, 11, 0, 95.0f}, false, false},  // slower
        {{GameMode::CLASSIC, N, 20, 11, 0, 90.0f}, false, false},  // as fast
        {{GameMode::CLASSIC, N, 25, 6, 0, 61.7f}, true, false},    // faster
        {{GameMode::COMBO, N, 8, 0, 7, 20.0f}, true, true},        // the first Combo game
        {{GameMode::COMBO, N, 8, 0, 7, 30.0f}, true, false},       // longer, as many takes
        {{GameMode::COMBO, N, 9, 0, 8, 10.0f}, false, true},       // more takes, shorter
        {{GameMode::COMBO, N, 9, 0, 8, 30.0f}, false, false},      // as long, as many
        {{GameMode::COMBO, N, 1, 0, 0, 5.0f}, false, false},       // no take at all
    };
    TestGame game;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(static_cast<int>(s.game.mode)) + " " +
                     std::to_string(s.game.time));
        ShowResult(game, s.game);
        if (s.game.mode == GameMode::CLASSIC) {
            EXPECT_EQ(Shown(game, "Canvas/ClassicResult/NewBest"), s.bestTime);
            if (s.bestTime) {
                EXPECT_EQ(game.Label("Canvas/ClassicResult/NewBest"), "New best!");
            }
        } else {
            // These pointers lead to the marks whether they are shown or hidden, so the test asks
            // for their state in the hierarchy instead of comparing with null.
            const GameResult* r = game.Find("GameResult")->GetComponent<GameResult>();
            EXPECT_EQ(r->comboNewBestTime->ActiveInHierarchy(), s.bestTime);
            EXPECT_EQ(r->comboNewBestCombo->ActiveInHierarchy(), s.bestCombo);
        }
    }
}

TEST(ResultScreen, MultiNamesTheWinnerOrADrawAndRanksThreeOrFour) {
    struct Case {
        // The number of entries is the number of players. Two get the side-by-side panel and no
        // rows; three or four get the ranking.
        std::vector<int> cards;
        const char* winner;
        std::vector<std::string> rows;  // place, name and cards, best first
    };
    // Equal piles share a place and use up the ones after it: 10, 9, 9 and 3 cards give 1st, 2nd,
    // 2nd and 4th. Within a tie the lower player number comes first. A tie for the most cards is a
    // draw, even with other players behind.
    const Case cases[] = {
        {{12, 19}, "Player2 wins!", {}},
        {{16, 15}, "Player1 wins!", {}},
        {{7, 7, 7}, "Draw!", {"1st Player1 7Cards", "1st Player2 7Cards", "1st Player3 7Cards"}},
        {{3, 9, 9, 10},
         "Player4 wins!",
         {"1st Player4 10Cards", "2nd Player2 9Cards", "2nd Player3 9Cards", "4th Player1 3Cards"}},
        {{8, 2, 8, 3},
         "Draw!",
         {"1st Player1 8Cards", "1st Player3 8Cards", "3rd Player4 3Cards", "4th Player2 2Cards"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.winner);
        TestGame game;
        GameManager* gm = GameManager::Instance();
        // ShowResult is given two piles only, so the number of players and the third and fourth
        // piles have to be in GameManager before it opens the result screen.
        gm->multiPlayers = static_cast<int>(c.cards.size());
        gm->player3CardCnt = c.cards.size() > 2 ? c.cards[2] : 0;
        gm->player4CardCnt = c.cards.size() > 3 ? c.cards[3] : 0;
        ShowResult(game, {GameMode::MULTI, GameLevel::EASY, c.cards[0], c.cards[1], 0, 40.0f});
        EXPECT_EQ(game.Label("ResultText"), "GAME OVER");
        EXPECT_EQ(game.Label("WinnerText"), c.winner);
        const GameResult* r = game.Find("GameResult")->GetComponent<GameResult>();
        EXPECT_EQ(game.Find("VsResult") != nullptr, c.rows.empty());
        EXPECT_EQ(game.Find("RankResult") != nullptr, !c.rows.empty());
        std::vector<std::string> rows;
        // The three lists run in step, one entry for each line of the ranking. Unused lines are
        // hidden but still in the lists, so they are skipped; with two players nothing is left and
        // rows stays empty.
        for (size_t i = 0; i < r->rankPlaces.size(); ++i) {
            if (!r->rankPlaces[i]->gameObject->ActiveInHierarchy())
                continue;
            rows.push_back(r->rankPlaces[i]->text + " " + r->rankNames[i]->text + " " +
                           r->rankCards[i]->text);
        }
        EXPECT_EQ(rows, c.rows);
        for (const char* key : {"Classic_Easy_Win", "Combo_Easy_MaxCombo"})
            EXPECT_FALSE(game.Prefs().HasKey(key)) << key;
    }
}

// Only games at x1 count for the records and the leaderboards: a slower game shows the
// records as they stand and says why they did not move.
TEST(ResultScreen, GamesAtAnotherSpeedLeaveTheRecordsAsTheyStand) {
    for (const std::string speed : {"1", "2"}) {
        SCOPED_TRACE(speed);
        flow::DataDir data;
        // Stored before the game starts, which is when the speed is read. The records are set so
        // that the games below would beat them at x1: 61 s against 80 s, and 9 takes against 3. If
        // they stand, the speed is the reason.
        data.SetInt("GameSpeed", std::stoi(speed));
        data.SetFloat("Classic_Hard_BestTime", 80.0f);
        data.SetInt("Combo_Hard_MaxCombo", 3);
        TestGame game(data.Path());
        // Time for the sign-in, so that the empty boards below mean nothing was reported.
        game.Step(2);
        ShowResult(game, {GameMode::CLASSIC, GameLevel::HARD, 40, 17, 0, 61.0f});
        EXPECT_EQ(game.Label("ResultText"), "WIN");
        EXPECT_EQ(game.Prefs().GetInt("Classic_Hard_Win"), 0);
        EXPECT_FALSE(game.Prefs().HasKey("Classic_Hard_TotalPlayTime"));
        EXPECT_FLOAT_EQ(game.Prefs().GetFloat("Classic_Hard_BestTime"), 80.0f);
        EXPECT_EQ(game.Find("Canvas/ClassicResult/NewBest"), nullptr);
        // The third value is this game's own time: 61.0 is shown although the slower 80.0 remains
        // the best.
        EXPECT_EQ(flow::RecordValues(game, "ClassicResult"),
                  (std::vector<std::string>{"0", "0", "61.0", "80.0"}));
        const std::string note = speed == "1" ? "x1.5" : "x2";
        EXPECT_EQ(game.Label("SpeedNote"), "Records count at x1 only (this game: " + note + ")");
        ShowResult(game, {GameMode::COMBO, GameLevel::HARD, 10, 0, 9, 44.0f});
        EXPECT_EQ(game.Prefs().GetInt("Combo_Hard_MaxCombo"), 3);
        EXPECT_FALSE(game.Prefs().HasKey("Combo_Hard_BestTime"));
        EXPECT_TRUE(Board(game, GPGSIds::leaderboard_classic_hard).empty());
        EXPECT_TRUE(Board(game, GPGSIds::leaderboard_combo_hard).empty());
    }
    // At x1 the note stays away.
    TestGame game;
    // The same Classic game as above with no speed stored. Here it counts as a win, so the zero
    // wins above come from the speed and not from the game itself.
    ShowResult(game, {GameMode::CLASSIC, GameLevel::HARD, 40, 17, 0, 61.0f});
    EXPECT_EQ(game.Find("SpeedNote"), nullptr);
    EXPECT_EQ(game.Prefs().GetInt("Classic_Hard_Win"), 1);
}

}  // namespace
}  // namespace om
