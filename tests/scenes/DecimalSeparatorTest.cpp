// The countdown and the result's times are written with the decimal separator of the
// player's number format: the device's, until the player chooses a language in the settings,
// whose own format then decides. What is stored is the same number either way.
#include <gtest/gtest.h>

#include <string>

#include "GameFlow.h"
#include "records/GameResult.h"

namespace om {
namespace {

using namespace flow;

struct Device {
    const char* what;
    SystemLocale locale;
    const char* chosen;  // the stored language choice
    const char* separator;
};

const Device kDevices[] = {
    {"an English device", {{"en_US.UTF-8"}, "en_US.UTF-8", ""}, "", "."},
    {"English texts, German numbers", {{"en_US.UTF-8"}, "de_DE.UTF-8", ""}, "", ","},
    {"a German device", {{"de_DE.UTF-8"}, "", ""}, "", ","},
    {"a browser whose number format has a comma", {{"en-US"}, "en-US", ","}, "", ","},
    {"a German device, English chosen", {{"de_DE.UTF-8"}, "de_DE.UTF-8", ""}, "en", "."},
    {"an English device, French chosen", {{"en_US"}, "en_US", ""}, "fr", ","},
    {"a device that says nothing", {}, "", "."},
};

// whole, the separator, tenth.
std::string Tenths(const char* separator, const char* whole, const char* tenth) {
    return std::string(whole) + separator + tenth;
}

TEST(DecimalSeparator, TheCountdownFollowsThePlayersNumberFormat) {
    for (const Device& d : kDevices) {
        SCOPED_TRACE(d.what);
        PlayedBefore data;
        data.SetString("Language", d.chosen);
        TestGame game(data.Path(), d.locale);
        ToMenu(game);
        StartGame(game, "ComboModeBtn", "NormalLevelBtn", "ComboMode");
        // Five seconds less what has run: "4", the separator, a tenth, then the unit.
        for (int second = 0; second < 2; ++second) {
            const std::string shown = game.Label("CountTimeText");
            ASSERT_GE(shown.size(), 3u);
            EXPECT_EQ(shown.substr(1, std::string(d.separator).size()), d.separator) << shown;
            EXPECT_EQ(shown.find(d.separator[0] == '.' ? ',' : '.'), std::string::npos) << shown;
            game.StepSeconds(1);
        }
    }
}

TEST(DecimalSeparator, TheResultsTimesFollowItAndTheStoredTimesStayNumbers) {
    for (const Device& d : kDevices) {
        SCOPED_TRACE(d.what);
        PlayedBefore data;
        data.SetString("Language", d.chosen);
        data.SetFloat("Classic_Normal_BestTime", 90.25f);
        TestGame game(data.Path(), d.locale);
        ToMenu(game);
        ShowResult(game, {GameMode::CLASSIC, GameLevel::NORMAL, 20, 11, 3, 83.44f});
        GameResult* result = game.Find("GameResult")->GetComponent<GameResult>();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->classicPlayTime->text, Tenths(d.separator, "83", "4"));
        EXPECT_EQ(result->classicBestTime->text, Tenths(d.separator, "83", "4"));
        EXPECT_FLOAT_EQ(game.Prefs().GetFloat("Classic_Normal_BestTime"), 83.44f);
        EXPECT_FLOAT_EQ(game.Prefs().GetFloat("Classic_Normal_TotalPlayTime"), 83.44f);

        ShowResult(game, {GameMode::COMBO, GameLevel::HARD, 0, 0, 12, 61.96f});
        result = game.Find("GameResult")->GetComponent<GameResult>();
        EXPECT_EQ(result->comboPlayTime->text, Tenths(d.separator, "62", "0"));
        EXPECT_FLOAT_EQ(game.Prefs().GetFloat("Combo_Hard_BestTime"), 61.96f);
    }
}

}  // namespace
}  // namespace om
