// Sign-in, score reports and the leaderboard screen over the built-in local games service.
#include <gtest/gtest.h>

#include "GameFlow.h"
#include "platform/GamesClient.h"
#include "platform/Text.h"
#include "platform/headless/InstallSettings.h"
#include "records/GPGSIds.h"
#include "records/GPGSManager.h"

namespace om {
namespace {

using namespace flow;

std::vector<LocalGamesClient::Entry> Scores(TestGame& game, const std::string& board) {
    game.Step(1);
    return static_cast<LocalGamesClient*>(game.engine().Games())->Scores(board);
}

// Runs the test body with these installation settings, then puts the previous ones back.
class WithPlayer {
  public:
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
    label->text.clear();
    GPGSManager::GetInstance()->SignIn(label);
    EXPECT_EQ(label->text, "name : Mina\n");
}

TEST(Leaderboards, AFailedSignInSaysSoAndTheGameStaysPlayable) {
    WithPlayer nobody("");
    DataDir data;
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
    gpgs->SetLeaderBoard_Classic(GameLevel::NORMAL);
    gpgs->SetLeaderBoard_Combo(GameLevel::NORMAL);
    EXPECT_EQ(Scores(game, GPGSIds::leaderboard_classic_normal).at(0).score, 83);
    EXPECT_EQ(Scores(game, GPGSIds::leaderboard_combo_normal).at(0).score, 23);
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
