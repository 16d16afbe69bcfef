// What a screen reader is told of each screen (on the page, through the live region): the
// menus, popups, the pause panel and the results, in the player's language; nothing while a
// game is played.
#include <gtest/gtest.h>

#include <string>

#include "GameFlow.h"
#include "platform/text/Language.h"
#include "platform/ui/ScreenSummary.h"

namespace om {
namespace {

using namespace flow;

std::string Said(TestGame& game) {
    return ScreenSummary::Of(game.engine());
}

TEST(ScreenSummary, TheMenuItsPopupsAGameAndItsResultAreSaidAsAPlayerSeesThem) {
    PlayedBefore data;
    TestGame game(data.Path());
    game.StepSeconds(4.2);
    // The prompt's rim is the same text drawn again: said once.
    EXPECT_EQ(Said(game).rfind("Spot the one picture two cards share! Touch to start. name : ", 0),
              0u)
        << Said(game);
    ToMenu(game);
    game.StepSeconds(1);
    const std::string menu = Said(game);
    EXPECT_EQ(menu.rfind("Buttons: Classic: Race the computer to the match, Combo: Keep the clock "
                         "from running out, Multi: Two players, one screen, ",
                         0),
              0u)
        << menu;
    for (const char* part : {"Records", "Ranks", "Themes", "Settings", "Tutorial"})
        EXPECT_NE(menu.find(part), std::string::npos) << part << " in " << menu;
    // The level panel and the back button wait off the screen: not said.
    for (const char* part : {"EASY", "< Back"})
        EXPECT_EQ(menu.find(part), std::string::npos) << part << " in " << menu;
    ASSERT_TRUE(game.Tap("SettingBtn"));
    game.StepSeconds(0.5);
    const std::string settings = Said(game);
    EXPECT_EQ(settings.rfind("Settings. ", 0), 0u) << settings;
    for (const char* part : {"Sound effects: ON", "Music: ON", "Language: Automatic", "Close"})
        EXPECT_NE(settings.find(part), std::string::npos) << part << " in " << settings;
    game.Back();
    game.StepSeconds(0.5);
    ASSERT_TRUE(game.Tap("ClassicModeBtn"));
    game.StepSeconds(0.8);
    EXPECT_NE(Said(game).find("EASY: 21 cards, 5 pictures each"), std::string::npos) << Said(game);
    ASSERT_TRUE(game.Tap("EasyLevelBtn"));
    game.StepSeconds(1);
    ASSERT_EQ(game.Scene(), "ClassicMode");
    EXPECT_EQ(Said(game), "");
    game.Back();
    game.Step(2);
    EXPECT_EQ(Said(game), "Paused. Buttons: Resume, Restart, Menu");
    ShowResult(game, {GameMode::CLASSIC, GameLevel::EASY, 12, 9, 3, 41.26f});
    const std::string result = Said(game);
    EXPECT_EQ(result.rfind("WIN. Classic \xC2\xB7 EASY. ", 0), 0u) << result;
    for (const char* part : {"12Cards", "9Cards", "Wins: 1", "This game (s): 41.3",
                             "Buttons: Play again, Menu, Themes"})
        EXPECT_NE(result.find(part), std::string::npos) << part << " in " << result;
}

TEST(ScreenSummary, ItIsSaidInThePlayersLanguage) {
    PlayedBefore data;
    data.SetString(Language::kPrefKey, "de");
    TestGame game(data.Path());
    ToMenu(game);
    ASSERT_TRUE(game.Tap("RecordBtn"));
    game.StepSeconds(0.5);
    const std::string records = Said(game);
    EXPECT_EQ(records.rfind("Rekorde. ", 0), 0u) << records;
    // Every level's rows, though they read alike.
    for (const char* part : {"LEICHT. Siege: 0. Niederlagen: 0.", "NORMAL. Siege: 0.",
                             "SCHWER. Siege: 0.", "Schaltfl\u00e4chen: Schlie\u00dfen"})
        EXPECT_NE(records.find(part), std::string::npos) << part << " in " << records;
}

}  // namespace
}  // namespace om
