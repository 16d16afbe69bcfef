// The menu's daily challenge: the popup shows the day's boards as the world boards' client
// has them, and its buttons deal the day's seed at NORMAL; without the day's deal nothing
// starts.
#include <gtest/gtest.h>

#include "FakeWorld.h"
#include "GameFlow.h"

namespace om {
namespace {

using namespace flow;

// One day with both states of a board. Classic is unplayed and has standings: five players, Bo
// first with 48000, the player third with 52000, which the popup writes as 48.0 s and 52.0 s.
// Combo is marked as played while its board is still empty, as when a score has not yet arrived.
DailyState Today() {
    DailyState d;
    d.isKnown = true;
    d.day = "2027-01-01";
    d.classic.mode = GameMode::CLASSIC;
    d.classic.standing = WorldStanding{true, 5, {{1, "Bo", 48000}}, 3, 52000};
    d.combo.mode = GameMode::COMBO;
    d.combo.isPlayed = true;
    d.combo.standing = WorldStanding{true, 0, {}, 0, 0};
    return d;
}

// The fake is declared before the game, so it is the current client when the game starts and is
// destroyed only after the game.
TEST(Daily, ThePopupShowsTheDayAndItsButtonDealsTheDaysSeed) {
    FakeWorld world;
    world.daily = Today();
    world.dailySeed = 987654321;
    PlayedBefore data;
    TestGame game(data.Path());
    ToMenu(game);
    ASSERT_TRUE(game.Tap("DailyBtn"));
    game.Step(1);
    EXPECT_EQ(game.Label("Day"), "Today, 2027-01-01 (UTC)");
    EXPECT_EQ(game.Label("Canvas/DailyPopup/Box/DailyClassic/Best"), "Today's best: Bo, 48.0 s");
    EXPECT_EQ(game.Label("Canvas/DailyPopup/Box/DailyClassic/You"), "You: rank 3 of 5, 52.0 s");
    EXPECT_EQ(game.Label("DailyClassicPlayBtn"), "Play");
    EXPECT_EQ(game.Label("Canvas/DailyPopup/Box/DailyCombo/Best"),
              "Nobody has played it yet today.");
    EXPECT_EQ(game.Label("Canvas/DailyPopup/Box/DailyCombo/You"),
              "Played today: it is on the board once the server has it.");
    // The classic button says Play; this one says Practice because isPlayed is set for combo.
    EXPECT_EQ(game.Label("DailyComboPlayBtn"), "Practice");

    ASSERT_TRUE(game.Tap("DailyClassicPlayBtn"));
    game.Step(2);
    ASSERT_EQ(game.Scene(), "ClassicMode");
    GameManager* gm = GameManager::Instance();
    EXPECT_EQ(gm->gameLevel, GameLevel::NORMAL);
    EXPECT_EQ(gm->gameSeed, 987654321u);
    // Exactly one daily was asked for, and it was classic: opening the popup must not start one.
    EXPECT_EQ(world.started, std::vector<GameMode>{GameMode::CLASSIC});
}

TEST(Daily, WithoutTheDaysDealThePopupSaysWhyAndNothingStarts) {
    struct Case {
        const char* what;
        bool bPort;
        bool bOnline;
        const char* says;
    };
    const Case cases[] = {
        {"no server set", false, false, "The daily deals come from a game server; none is set."},
        {"the server away", true, false,
         "Today's deals come from the server, which cannot be reached now."},
        {"the answer on its way", true, true, "Asking the server for today's deals..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Constructing a FakeWorld registers it, so it stays empty in the case without a server.
        // Being declared inside the loop, it is unregistered before the next case.
        std::optional<FakeWorld> world;
        if (c.bPort) {
            world.emplace();
            world->bOnline = c.bOnline;
        }
        PlayedBefore data;
        TestGame game(data.Path());
        ToMenu(game);
        ASSERT_TRUE(game.Tap("DailyBtn"));
        game.Step(1);
        EXPECT_EQ(game.Label("DailyStatus"), c.says);
        // Even the online case has no dailySeed, so the fake can give no deal and the tap must
        // leave the menu showing.
        ASSERT_TRUE(game.Tap("DailyComboPlayBtn"));
        game.Step(2);
        EXPECT_EQ(game.Scene(), "Menu");
        EXPECT_EQ(game.Label("DailyStatus"), "Today's deal is not here yet.");
        ASSERT_TRUE(game.Tap("Canvas/DailyPopup/Box/CloseBtn"));
        game.Step(1);
        EXPECT_EQ(game.Find("DailyPopup"), nullptr);
    }
}

}  // namespace
}  // namespace om
