// The settings' language row: each touch moves to the next choice, the whole screen follows at
// once, and the choice is there again at the next start; until the player chooses, the game
// follows the device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFlow.h"
#include "platform/text/Language.h"

namespace om {
namespace {

using namespace flow;

const std::string kSettings = "Canvas/SettingPopup/Box";
const SystemLocale kGermanDevice{{"de_DE.UTF-8"}, "de_DE.UTF-8", ""};

void OpenSettings(TestGame& game) {
    ASSERT_TRUE(game.Tap("SettingBtn"));
    game.StepSeconds(0.5);
}

TEST(LanguageSetting, EachTouchMovesToTheNextLanguageAndTheScreenFollowsAtOnce) {
    PlayedBefore data;
    TestGame game(data.Path(), kGermanDevice);
    ToMenu(game);
    OpenSettings(game);
    struct Step {
        const char* shown;    // on the row's button
        const char* stored;   // the choice in the store
        const char* title;    // the popup's title
        const char* records;  // the menu's Records button
    } steps[] = {
        {"Automatisch", "", "Optionen", "Rekorde"},
        {"English", "en", "Settings", "Records"},
        {"Deutsch", "de", "Optionen", "Rekorde"},
        {"Fran\xC3\xA7"
         "ais",
         "fr", "R\xC3\xA9glages", "Records"},
        {"Espa\xC3\xB1ol", "es", "Ajustes",
         "R\xC3\xA9"
         "cords"},
        {"Portugu\xC3\xAAs", "pt", "Ajustes", "Recordes"},
        {"Italiano", "it", "Opzioni", "Record"},
        {"Automatisch", "", "Optionen", "Rekorde"},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(s.shown);
        if (i > 0) {
            ASSERT_TRUE(game.Tap(kSettings + "/LanguageBtn"));
        }
        game.Step(1);
        EXPECT_EQ(game.Label(kSettings + "/LanguageBtn"), s.shown);
        EXPECT_EQ(game.Prefs().GetString(Language::kPrefKey), s.stored);
        EXPECT_EQ(game.Label(kSettings + "/Title"), s.title);
        EXPECT_EQ(game.Label("Canvas/RecordBtn"), s.records);
        EXPECT_EQ(game.Scene(), "Menu");
    }
}

TEST(LanguageSetting, TheChoiceIsThereAtTheNextStartFromTheFirstFrameTheStoreIsOpen) {
    PlayedBefore data;
    {
        TestGame game(data.Path(), kGermanDevice);
        ToMenu(game);
        OpenSettings(game);
        // Automatic, English, Deutsch, Français.
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(game.Tap(kSettings + "/LanguageBtn"));
        ASSERT_EQ(game.Prefs().GetString(Language::kPrefKey), "fr");
    }
    // As a window starts: the device's language until the store opens after the first frame,
    // the player's from then on, the title's labels included.
    TestGame game(data.Path(), kGermanDevice, TestGame::kDefaultSeed, true);
    EXPECT_EQ(game.Label("Tagline"), "Finde das Bild, das zwei Karten teilen!");
    game.Step(1);
    EXPECT_EQ(game.Label("Tagline"), "Trouve l'image commune \xC3\xA0 deux cartes\xE2\x80\xAF!");
    ToMenu(game);
    EXPECT_EQ(game.Label("Canvas/SettingBtn"), "R\xC3\xA9glages");
    OpenSettings(game);
    EXPECT_EQ(game.Label(kSettings + "/LanguageBtn"),
              "Fran\xC3\xA7"
              "ais");
}

}  // namespace
}  // namespace om
