// The shop marks the themes whose icons colour-blind players tell apart as well as anyone, as
// the build's look-alike check found them, on the theme's row and in its popup; a missing or
// damaged list marks none.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameFlow.h"
#include "platform/scene/Assets.h"
#include "themes/ColourSafeThemes.h"

namespace om {
namespace {

using namespace flow;

const char* const kEntries[] = {"DefaultEntry",   "FoodEntry",    "CuteEntry",
                                "SeaAnimalEntry", "Animal1Entry", "Animal2Entry",
                                "Animal3Entry",   "Animal4Entry", "MonsterEntry"};

// The fixed theme list keeps the verdict it has: a change that brings a pair back which only
// colour keeps apart loses a theme its mark, and fails here until the list is mended.
TEST(ColourSafeMark, TheMarkedThemesAreThoseTheCheckFoundAndEachRowAndPopupSaysSo) {
    PlayedBefore data;
    TestGame game(data.Path());
    ToMenu(game);
    ToShop(game);
    const std::vector<bool> expected = {true, false, false, true, true, true, true, true, true};
    for (int theme = 0; theme < kGameIconCount; ++theme) {
        const std::string row = std::string("Canvas/MyList/") + kEntries[theme];
        SCOPED_TRACE(row);
        EXPECT_EQ(game.Find(row + "/ColourSafe") != nullptr, expected[theme]);
        ASSERT_TRUE(game.Tap(row));
        game.StepSeconds(0.3);
        EXPECT_EQ(game.Find("Canvas/DetailViewPopup/Box/ColourSafe") != nullptr, expected[theme]);
        if (expected[theme]) {
            EXPECT_EQ(game.Label("Canvas/DetailViewPopup/Box/ColourSafe"), "Colour-blind safe");
        }
        game.Back();
        game.StepSeconds(0.3);
    }
}

TEST(ColourSafeMark, TheListReadsThemeNumbersAndADamagedOneMarksNone) {
    struct Case {
        const char* text;
        std::vector<int> safe;  // empty with a reason: refused
        const char* reason;
    } cases[] = {
        {"# a comment\n0\n3\r\n\n8\n", {0, 3, 8}, nullptr},
        {"", {}, nullptr},
        {"0\n9\n", {}, "line 2 is no theme number: \"9\""},
        {"0\nDefault\n", {}, "line 2 is no theme number"},
        {"-1\n", {}, "line 1 is no theme number"},
        {" 3\n", {}, "line 1 is no theme number"},
    };
    for (const Case& c : cases) {
        ColourSafeThemes list;
        std::string error;
        const bool bRead = ColourSafeThemes::Parse(c.text, &list, &error);
        EXPECT_EQ(bRead, c.reason == nullptr) << c.text;
        if (c.reason) {
            EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
            continue;
        }
        for (int theme = 0; theme < kGameIconCount; ++theme) {
            const bool bSafe = std::find(c.safe.begin(), c.safe.end(), theme) != c.safe.end();
            EXPECT_EQ(list.IsSafe(static_cast<GameIcon>(theme)), bSafe) << c.text << theme;
        }
    }
    // No list at all: no theme is called safe, and the log says why.
    TempDir empty("onematch-no-list");
    PlayedBefore data;
    TestGame game(data.Path());
    const ColourSafeThemes none = ColourSafeThemes::Read(Assets(empty.Path()));
    for (int theme = 0; theme < kGameIconCount; ++theme)
        EXPECT_FALSE(none.IsSafe(static_cast<GameIcon>(theme)));
    bool bSaid = false;
    for (const std::string& line : game.LogLines())
        bSaid = bSaid || line.find("no theme is marked colour-blind safe") != std::string::npos;
    EXPECT_TRUE(bSaid);
}

}  // namespace
}  // namespace om
