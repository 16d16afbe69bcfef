// The Ranks screen with a world boards' client: this device's boards as before under their
// tab, and the world's boards, ten of the top 100 at a time, with this player's rank; while
// the server cannot be reached it says so.
#include <gtest/gtest.h>

#include "FakeWorld.h"
#include "GameFlow.h"

namespace om {
namespace {

using namespace flow;

// Puts each test on the Ranks screen, with the world knowing a single board, classic-hard. Members
// are destroyed in reverse order, so the game goes before the world and the data folder it was
// started with.
class WorldRanksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WorldStanding hard;
        hard.isKnown = true;
        hard.count = 23;
        // Scores are milliseconds, half a second apart: 60500 for Player1 up to 71500 for
        // Player23. The player's own rank 17 agrees with its row, 60000 + 17 * 500 = 68500, shown
        // as 68.5 s.
        for (int i = 1; i <= 23; ++i)
            hard.top.push_back(WorldEntry{i, "Player" + std::to_string(i), 60000 + 500 * i});
        hard.rank = 17;
        hard.score = 68500;
        world.standings["classic-hard"] = hard;
        game = std::make_unique<TestGame>(data.Path());
        ToMenu(*game);
        ASSERT_TRUE(game->Tap("RankBtn"));
        game->Step(2);
    }
    PlayedBefore data;
    FakeWorld world;
    std::unique_ptr<TestGame> game;
};

TEST_F(WorldRanksTest, TheDevicesBoardsComeFirstAndTheWorldsTopHundredTenAtATime) {
    EXPECT_NE(game->Find("DeviceBoards"), nullptr);
    EXPECT_EQ(game->Find("WorldBoards"), nullptr);
    ASSERT_TRUE(game->Tap("WorldTab"));
    game->Step(1);
    EXPECT_EQ(game->Find("DeviceBoards"), nullptr);
    EXPECT_EQ(game->Label("WorldStatus"), "Asking the server...")
        << "Classic Normal first, of which no answer came yet";
    ASSERT_TRUE(game->Tap("WorldBoardclassic-hard"));
    game->Step(1);
    EXPECT_EQ(game->Label("WorldStatus"), "Top 100 of 23 players: 1 to 10");
    // The row read here is the first of the page: rank 1 now, rank 21 on the third page.
    EXPECT_EQ(game->Label("WorldRow"), "1.  Player1");
    EXPECT_EQ(game->Label("WorldScore"), "60.5 s");
    EXPECT_EQ(game->Label("WorldYou"), "You: rank 17 of 23, 68.5 s");
    // Two taps lead from 1 to 10 over 11 to 20 to the last page, which holds the three players
    // left of 23.
    for (int page = 2; page <= 3; ++page) {
        ASSERT_TRUE(game->Tap("WorldNext"));
        game->Step(1);
    }
    EXPECT_EQ(game->Label("WorldStatus"), "Top 100 of 23 players: 21 to 23");
    EXPECT_EQ(game->Label("WorldRow"), "21.  Player21");
    ASSERT_TRUE(game->Tap("WorldNext"));
    game->Step(1);
    EXPECT_EQ(game->Label("WorldStatus"), "Top 100 of 23 players: 21 to 23")
        << "no page after the last";
    // A board that is known but empty must read differently from one still unanswered, which shows
    // "Asking the server...". It is added while the screen is open, so the screen has to look it
    // up when the board is tapped.
    world.standings["combo-hard"] = WorldStanding{true, 0, {}, 0, 0};
    ASSERT_TRUE(game->Tap("WorldBoardcombo-hard"));
    game->Step(1);
    EXPECT_EQ(game->Label("WorldStatus"), "Nobody is on this board yet.");
    EXPECT_EQ(game->Label("WorldYou"), "You are not on this board yet.");
    EXPECT_NE(std::find(world.asked.begin(), world.asked.end(), "combo-hard"), world.asked.end());
    ASSERT_TRUE(game->Tap("DeviceTab"));
    game->Step(1);
    EXPECT_NE(game->Find("DeviceBoards"), nullptr);
}

TEST_F(WorldRanksTest, WithoutTheServerItSaysSoAndTheDevicesBoardsStay) {
    // SetUp opened the screen while the world was online. The standings are cleared too, so no
    // earlier answer is left to be shown.
    world.bOnline = false;
    world.standings.clear();
    ASSERT_TRUE(game->Tap("WorldTab"));
    game->Step(1);
    EXPECT_EQ(game->Label("WorldStatus"),
              "The world boards need the server, which cannot be reached now. This device's "
              "boards work as ever.");
    EXPECT_EQ(game->Label("WorldYou"), "");
    ASSERT_TRUE(game->Tap("DeviceTab"));
    game->Step(1);
    EXPECT_EQ(game->Label("BoardScores"), "No scores yet");
}

}  // namespace
}  // namespace om
