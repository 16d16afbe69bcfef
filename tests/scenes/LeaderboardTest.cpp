// Sign-in, score reports and the leaderboard screen over the built-in local games service.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GameFlow.h"
#include "platform/services/GamesClient.h"
#include "platform/ui/Text.h"
#include "records/GPGSIds.h"
#include "records/GPGSManager.h"
#include "records/InstallSettings.h"

namespace om {
namespace {

using namespace flow;

// Runs one frame before reading, so a report made just before the call has a frame in which to
// reach the board; each call therefore moves the game on by one frame. The cast is unchecked and
// relies on the engine running with the local client, as it does in these tests.
std::vector<LocalGamesClient::Entry> Scores(TestGame& game, const std::string& board) {
    game.Step(1);
    return static_cast<LocalGamesClient*>(game.engine().Games())->Scores(board);
}

// Runs the test body with these installation settings, then puts the previous ones back.
class WithPlayer {
  public:
    // Copies the whole current settings and changes only the name, so the other values, the board
    // list among them, stay as they were. Construct it before the TestGame: the name is then set
    // when the game starts, and since locals are destroyed in reverse order, the old settings
    // return only after the game is gone.
    explicit WithPlayer(const std::string& name) : saved(CurrentInstallSettings()) {
        InstallSettings s = saved;
        s.playerName = name;
        SetInstallSettings(s);
    }
    ~WithPlayer() { SetInstallSettings(saved); }

  private:
    InstallSettings saved;
};

TEST(Leaderboards, SignInNamesThePlayerAndASecondSignInAnswersAtOnce) {
    WithPlayer player("Mina");
    TestGame game;
    EXPECT_EQ(game.Label("Status"), "");  // the answer comes later
    game.Step(1);
    EXPECT_EQ(game.Label("Status"), "name : Mina\n");
    Text* label = game.Find("Status")->GetComponent<Text>();
    // Emptied so that the check below can pass only if the second sign-in writes the label itself.
    // No frame is run in between, which is what shows that this answer comes within the call.
    label->text.clear();
    GPGSManager::GetInstance()->SignIn(label);
    EXPECT_EQ(label->text, "name : Mina\n");
}

TEST(Leaderboards, AFailedSignInSaysSoAndTheGameStaysPlayable) {
    // An empty player name is what makes the local sign-in fail here.
    WithPlayer nobody("");
    DataDir data;
    // Marks the tutorial as finished, so the test can go through the menu to a Classic game.
    data.SetString("Tutorial", "TRUE");
    TestGame game(data.Path());
    game.Step(2);
    EXPECT_EQ(game.Label("Status"), "Login Fail\n");
    EXPECT_EQ(Count(game.LogLines(), "Login Fail"), 1);
    ToMenu(game);
    StartGame(game, "ClassicModeBtn", "NormalLevelBtn", "ClassicMode");
    EXPECT_EQ(GameManager::Instance()->gameLevel, GameLevel::NORMAL);
}

TEST(Leaderboards, ReportsGoOnlyToTheNormalAndHardBoards) {
    TestGame game;
    game.Step(2);
    PrefStore& prefs = game.Prefs();
    prefs.SetFloat("Classic_Normal_BestTime", 83.9f);
    // An Easy record is stored too, so the empty boards below show that the level was left out,
    // not that there was nothing to send.
    prefs.SetFloat("Classic_Easy_BestTime", 20.0f);
    prefs.SetInt("Combo_Normal_MaxCombo", 23);
    GPGSManager* gpgs = GPGSManager::GetInstance();
    for (GameLevel level : {GameLevel::EASY, GameLevel::TUTORIAL}) {
        gpgs->SetLeaderBoard_Classic(level);
        gpgs->SetLeaderBoard_Combo(level);
    }
    for (const auto& id : {GPGSIds::leaderboard_classic_normal, GPGSIds::leaderboard_classic_hard,
                           GPGSIds::leaderboard_combo_normal, GPGSIds::leaderboard_combo_hard}) {
        EXPECT_TRUE(Scores(game, id).empty()) << id;
    }
    // Only the level is passed; the score comes from the stored record of that level. The best
    // time of 83.9 seconds arrives as 83, its fraction cut off and not rounded, while the combo of
    // 23 arrives unchanged.
    gpgs->SetLeaderBoard_Classic(GameLevel::NORMAL);
    gpgs->SetLeaderBoard_Combo(GameLevel::NORMAL);
    EXPECT_EQ(Scores(game, GPGSIds::leaderboard_classic_normal).at(0).score, 83);
    EXPECT_EQ(Scores(game, GPGSIds::leaderboard_combo_normal).at(0).score, 23);
}

TEST(Leaderboards, AWonClassicGameReachesTheBoardOfItsLevelOnly) {
    struct Case {
        const char* button;
        std::string board, otherBoard;
        const char* bestKey;
    };
    const Case cases[] = {
        {"NormalLevelBtn", GPGSIds::leaderboard_classic_normal, GPGSIds::leaderboard_classic_hard,
         "Classic_Normal_BestTime"},
        {"HardLevelBtn", GPGSIds::leaderboard_classic_hard, GPGSIds::leaderboard_classic_normal,
         "Classic_Hard_BestTime"},
    };
    // Every case gets its own data directory and game, so the first case's score can't be mistaken
    // for a report to the other board in the second.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        WithPlayer player("Mina");
        DataDir data;
        data.SetString("Tutorial", "TRUE");
        TestGame game(data.Path());
        ToMenu(game);
        StartGame(game, "ClassicModeBtn", c.button, "ClassicMode");
        TakeAllCards(game);
        ASSERT_TRUE(game.RunUntil([&] { return game.Scene() == "Result"; }, 1.5));
        ASSERT_EQ(game.Label("ResultText"), "WIN");
        const float best = game.Prefs().GetFloat(c.bestKey);
        // Makes sure a real time was stored before it is compared; a missing record that read as
        // zero would otherwise be a weak match for the score.
        ASSERT_GT(best, 10.0f);
        auto board = Scores(game, c.board);
        ASSERT_EQ(board.size(), 1u);
        EXPECT_EQ(board[0].player, "Mina");
        EXPECT_EQ(board[0].score, static_cast<int64_t>(best));
        EXPECT_TRUE(Scores(game, c.otherBoard).empty());
    }
}

TEST(Leaderboards, EachBoardListsTheBestFirstAndTimeBoardsRankTheLowestBest) {
    WithPlayer player("Mina");
    DataDir data;
    data.SetString("Tutorial", "TRUE");
    TestGame game(data.Path());
    ToMenu(game);
    // Two more players who share the device, each signed in with a client of their own.
    std::vector<std::unique_ptr<LocalGamesClient>> others;
    // Both clients are given the same board list as the game's own client, and each signs in under
    // its own name, so the three players' scores end up on shared boards.
    for (const char* name : {"Ann", "Bo"}) {
        others.push_back(
            std::make_unique<LocalGamesClient>(name, CurrentInstallSettings().Games().boards));
        others.back()->Activate();
        others.back()->Authenticate(nullptr);
    }
    // Sign-in is answered on a later frame, so one frame has to pass before the scores are
    // reported.
    game.Step(1);
    GamesClient* mina = game.engine().Games();
    ASSERT_TRUE(mina->IsAuthenticated());
    struct Case {
        std::string board;
        const char* title;
        std::vector<int64_t> best;  // Mina 61, Ann 70 and Bo 58, best first
        const char* shown;
    };
    // Listed in the order in which the screen shows its boards, because the texts found there are
    // compared with these rows by index.
    const Case cases[] = {
        {GPGSIds::leaderboard_classic_normal,
         "Classic Normal",
         {58, 61, 70},
         "Bo  58 s   Mina  61 s   Ann  70 s"},
        {GPGSIds::leaderboard_classic_hard,
         "Classic Hard",
         {58, 61, 70},
         "Bo  58 s   Mina  61 s   Ann  70 s"},
        {GPGSIds::leaderboard_combo_normal,
         "Combo Normal",
         {70, 61, 58},
         "Ann  70   Mina  61   Bo  58"},
        {GPGSIds::leaderboard_combo_hard,
         "Combo Hard",
         {70, 61, 58},
         "Ann  70   Mina  61   Bo  58"},
    };
    // Scores go in as 61, 70, 58, which is neither rising nor falling, so the expected order can't
    // come from the order of reporting. The time boards must give 58, 61, 70 and the combo boards
    // 70, 61, 58.
    for (const Case& c : cases) {
        mina->ReportScore(61, c.board, nullptr);
        others[0]->ReportScore(70, c.board, nullptr);
        others[1]->ReportScore(58, c.board, nullptr);
    }
    ASSERT_TRUE(game.Tap("RankBtn"));
    game.Step(1);
    std::vector<std::string> shown;
    game.engine().ForEachObject([&](GameObject& o) {
        if (o.name == "BoardScores")
            shown.push_back(o.GetComponent<Text>()->text);
    });
    // A fatal check, since the loop below indexes all four entries.
    ASSERT_EQ(shown.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.title);
        // The client's own ranking and the text on the screen are checked separately, so a failure
        // tells whether the sorting or the display went wrong.
        std::vector<int64_t> order;
        for (const auto& e : Scores(game, c.board))
            order.push_back(e.score);
        EXPECT_EQ(order, c.best);
        EXPECT_EQ(shown[i], c.shown);
    }
}

TEST(Leaderboards, TheRankButtonOpensTheScreenOfAllFourBoards) {
    DataDir data;
    data.SetString("Tutorial", "TRUE");
    TestGame game(data.Path());
    ToMenu(game);
    ASSERT_TRUE(game.Tap("RankBtn"));
    game.Step(1);
    ASSERT_NE(game.Find("LeaderboardOverlay"), nullptr);
    std::vector<std::string> titles;
    game.engine().ForEachObject([&](GameObject& o) {
        if (o.name == "BoardTitle")
            titles.push_back(o.GetComponent<Text>()->text);
    });
    EXPECT_EQ(titles, (std::vector<std::string>{"Classic Normal", "Classic Hard", "Combo Normal",
                                                "Combo Hard"}));
    EXPECT_EQ(Count(game.PlayedClips(), "sounds/subMenu.wav"), 1);
    ASSERT_TRUE(game.Tap("LeaderboardCloseBtn"));
    game.Step(1);
    EXPECT_EQ(game.Find("LeaderboardOverlay"), nullptr);
}

}  // namespace
}  // namespace om
