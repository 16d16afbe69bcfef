// The menu's records and settings popups, opened and closed by taps, on what earlier runs
// stored.
#include <gtest/gtest.h>

#include "GameFlow.h"
#include "core/PrefKeys.h"
#include "platform/audio/AudioDevice.h"

namespace om {
namespace {

using namespace flow;

// Full paths from the canvas, because both popups have parts with the same names, such as Box and
// CloseBtn.
const std::string kRecords = "Canvas/RecordPopup";
const std::string kSettings = "Canvas/SettingPopup";

// A popup counts as open only while its path can be found; the tests rely on a closed one not
// being found.
bool IsOpen(TestGame& game, const std::string& popup) {
    return game.Find(popup) != nullptr;
}

// The values of a level's card on the tab shown, top to bottom.
std::vector<std::string> CardValues(TestGame& game, const std::string& page,
                                    const std::string& level) {
    // For the page ClassicPage and the level EASY the path ends in "/Box/ClassicPage/EASYCard".
    // The page has to be the tab now shown.
    return RecordValues(game, kRecords + "/Box/" + page + "/" + level + "Card");
}

// The records popup opened from the menu by its button.
void OpenRecords(TestGame& game) {
    // A failed ASSERT here leaves only this helper and not the test that called it, so the test
    // runs on after the failure is recorded. The first check also catches a popup left open by an
    // earlier step.
    ASSERT_FALSE(IsOpen(game, kRecords));
    ASSERT_TRUE(game.Tap("RecordBtn"));
    game.Step(1);
    ASSERT_TRUE(IsOpen(game, kRecords));
}

TEST(RecordsPopup, FirstRunShowsZeroEverywhereAndTheCloseButtonHidesIt) {
    PlayedBefore data;
    TestGame game(data.Path());
    ToMenu(game);
    OpenRecords(game);
    // Classic first: wins, losses, total and best time.
    const std::vector<std::string> classic = {"0", "0", "0h 0m 0s", "0h 0m 0s"};
    for (const char* level : {"EASY", "NORMAL", "HARD"}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(CardValues(game, "ClassicPage", level), classic);
    }
    ASSERT_TRUE(game.Tap(kRecords + "/Box/RecordTabs/ComboTab"));
    game.Step(1);
    // Switching tabs takes the Classic page away, so its cards can't be read until that tab is
    // shown again.
    EXPECT_EQ(game.Find(kRecords + "/Box/ClassicPage"), nullptr);
    // Combo cards have three rows, not four: highest combo, total time and best time.
    const std::vector<std::string> combo = {"0", "0h 0m 0s", "0h 0m 0s"};
    for (const char* level : {"EASY", "NORMAL", "HARD"}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(CardValues(game, "ComboPage", level), combo);
    }

    ASSERT_TRUE(game.Tap(kRecords + "/Box/CloseBtn"));
    game.Step(1);
    EXPECT_FALSE(IsOpen(game, kRecords));
    // Closed, it lets the menu be used again: the popup opens a second time.
    OpenRecords(game);
}

TEST(RecordsPopup, EveryStoredRecordStandsInItsOwnRow) {
    PlayedBefore data;
    using L = GameLevel;
    // A different value for each of the 21 records, so a label in the wrong row shows.
    data.SetInt(keys::ClassicWin(L::EASY), 3);
    data.SetInt(keys::ClassicLose(L::EASY), 4);
    // Shown as "2h 2m 2s": 7322.2 less two hours (7200) leaves 122.2, which is two minutes and 2.2
    // seconds, and the fraction is dropped.
    data.SetFloat(keys::ClassicTotalPlayTime(L::EASY), 7322.2f);  // 2h 2m 2.2s
    data.SetFloat(keys::ClassicBestTime(L::EASY), 95.5f);
    data.SetInt(keys::ClassicWin(L::NORMAL), 12);
    data.SetInt(keys::ClassicLose(L::NORMAL), 0);
    // Just under a minute, to show that seconds are cut and not rounded: the card must read "0h 0m
    // 59s", not "0h 1m 0s".
    data.SetFloat(keys::ClassicTotalPlayTime(L::NORMAL), 59.99f);
    data.SetFloat(keys::ClassicBestTime(L::NORMAL), 0.0f);  // never won there
    data.SetInt(keys::ClassicWin(L::HARD), 1);
    data.SetInt(keys::ClassicLose(L::HARD), 250);
    // Hours run on past 24 without turning into days, so this must read "25h 0m 0s".
    data.SetFloat(keys::ClassicTotalPlayTime(L::HARD), 90000.0f);  // exactly 25 hours
    // Uses all three units: 3600 + 120 + 5.9 gives "1h 2m 5s".
    data.SetFloat(keys::ClassicBestTime(L::HARD), 3725.9f);
    data.SetInt(keys::ComboMaxCombo(L::EASY), 17);
    data.SetFloat(keys::ComboTotalPlayTime(L::EASY), 61.0f);
    data.SetFloat(keys::ComboBestTime(L::EASY), 30.4f);
    data.SetInt(keys::ComboMaxCombo(L::NORMAL), 2);
    // Exactly one hour, where minutes and seconds must both return to zero: "1h 0m 0s".
    data.SetFloat(keys::ComboTotalPlayTime(L::NORMAL), 3600.0f);
    data.SetFloat(keys::ComboBestTime(L::NORMAL), 5.0f);
    data.SetInt(keys::ComboMaxCombo(L::HARD), 99);
    data.SetFloat(keys::ComboTotalPlayTime(L::HARD), 90000.0f);
    data.SetFloat(keys::ComboBestTime(L::HARD), 119.0f);
    TestGame game(data.Path());
    ToMenu(game);
    OpenRecords(game);

    struct Case {
        const char* page;
        const char* level;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {"ClassicPage", "EASY", {"3", "4", "2h 2m 2s", "0h 1m 35s"}},
        {"ClassicPage", "NORMAL", {"12", "0", "0h 0m 59s", "0h 0m 0s"}},
        {"ClassicPage", "HARD", {"1", "250", "25h 0m 0s", "1h 2m 5s"}},
        {"ComboPage", "EASY", {"17", "0h 1m 1s", "0h 0m 30s"}},
        {"ComboPage", "NORMAL", {"2", "1h 0m 0s", "0h 0m 5s"}},
        {"ComboPage", "HARD", {"99", "25h 0m 0s", "0h 1m 59s"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.level);
        // The tab is tapped once, at the first Combo case; later ones find the page already shown.
        // Nothing taps back to the Classic tab, so the Classic cases must stay first in the list.
        if (std::string(c.page) == "ComboPage" && !game.Find(kRecords + "/Box/ComboPage")) {
            ASSERT_TRUE(game.Tap(kRecords + "/Box/RecordTabs/ComboTab"));
            game.Step(1);
        }
        EXPECT_EQ(CardValues(game, c.page, c.level), c.values);
    }
}

// The face of a switch that is shown: "On", "Off" or "" when neither or both.
std::string Face(TestGame& game, const std::string& name) {
    // Each switch holds two face objects, such as SoundOn and SoundOff under SoundBtn, and only
    // the one being shown can be found.
    const bool on = game.Find(kSettings + "/Box/" + name + "Btn/" + name + "On") != nullptr;
    const bool off = game.Find(kSettings + "/Box/" + name + "Btn/" + name + "Off") != nullptr;
    return on == off ? "" : on ? "On" : "Off";
}

void OpenSettings(TestGame& game) {
    ASSERT_FALSE(IsOpen(game, kSettings));
    ASSERT_TRUE(game.Tap("SettingBtn"));
    game.Step(1);
    ASSERT_TRUE(IsOpen(game, kSettings));
}

float MusicVolume(TestGame& game) {
    auto* device = dynamic_cast<LoggingAudioDevice*>(game.engine().Audio());
    // If the audio device isn't the logging one, the result is -2, which equals neither of the
    // volumes expected here, 0 and 1, so the comparison fails instead of passing by chance.
    return device ? device->ClipVolume("sounds/inGameBackground.wav") : -2.0f;
}

TEST(SettingsPopup, FirstRunShowsBothOnFacesAndClosesByItsButton) {
    PlayedBefore data;
    TestGame game(data.Path());
    ToMenu(game);
    OpenSettings(game);
    EXPECT_EQ(Face(game, "Sound"), "On");
    EXPECT_EQ(Face(game, "Music"), "On");
    ASSERT_TRUE(game.Tap(kSettings + "/Box/CloseBtn"));
    game.Step(1);
    EXPECT_FALSE(IsOpen(game, kSettings));
    // Nothing was switched by opening and closing.
    EXPECT_EQ(game.Prefs().GetString(keys::kSound), "");
    // An empty string means that nothing was ever stored, so the On faces seen above are the
    // default for a missing switch.
    EXPECT_EQ(game.Prefs().GetString(keys::kMusic), "");
}

TEST(SettingsPopup, StoredSwitchesShowFromTheFirstOpeningAfterARestart) {
    PlayedBefore data;
    data.SetString(keys::kSound, keys::kOff);
    {
        // This game lives in its own block, so it is destroyed before the second one opens the
        // same data directory. What the second run shows must therefore come from the store.
        TestGame game(data.Path());
        ToMenu(game);
        OpenSettings(game);
        EXPECT_EQ(Face(game, "Sound"), "Off");
        EXPECT_EQ(Face(game, "Music"), "On");
        // Music off now, stored for the next run.
        ASSERT_TRUE(game.Tap(kSettings + "/Box/MusicBtn"));
        game.Step(1);
        EXPECT_EQ(Face(game, "Music"), "Off");
    }
    TestGame game(data.Path());
    ToMenu(game);
    OpenSettings(game);
    // Sound was never tapped in the first run, so its stored value must have survived that run
    // untouched, while Music was stored by the tap.
    EXPECT_EQ(Face(game, "Sound"), "Off");
    EXPECT_EQ(Face(game, "Music"), "Off");
}

TEST(SettingsPopup, EachTapFlipsItsFaceAndSwitchAndMusicOffSilencesTheGameMusicAtOnce) {
    PlayedBefore data;
    TestGame game(data.Path());
    ToMenu(game);
    OpenSettings(game);
    EXPECT_EQ(MusicVolume(game), 1.0f);

    struct Step {
        const char* button;
        const char* soundFace;
        const char* musicFace;
        const char* storedSound;
        const char* storedMusic;
        float musicVolume;
    };
    // Each row starts from the state the row before it left, so the order matters. Sound reads ""
    // until its first tap in the second row, and switching back on stores "ON" instead of clearing
    // the value. The Sound rows also keep the music volume of the row before, 0 and then 1, which
    // shows that the two switches are independent. The last row leaves Music off for the checks
    // after the loop.
    const Step steps[] = {
        {"MusicBtn", "On", "Off", "", "OFF", 0.0f},
        {"SoundBtn", "Off", "Off", "OFF", "OFF", 0.0f},
        {"MusicBtn", "Off", "On", "OFF", "ON", 1.0f},
        {"SoundBtn", "On", "On", "ON", "ON", 1.0f},
        {"MusicBtn", "On", "Off", "ON", "OFF", 0.0f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.button) + " to " + s.soundFace + "/" + s.musicFace);
        ASSERT_TRUE(game.Tap(kSettings + "/Box/" + s.button));
        game.Step(1);
        EXPECT_EQ(Face(game, "Sound"), s.soundFace);
        EXPECT_EQ(Face(game, "Music"), s.musicFace);
        EXPECT_EQ(game.Prefs().GetString(keys::kSound), s.storedSound);
        EXPECT_EQ(game.Prefs().GetString(keys::kMusic), s.storedMusic);
        EXPECT_EQ(MusicVolume(game), s.musicVolume);
    }

    // With the music off, the next game's music source sounds at volume 0.
    ASSERT_TRUE(game.Tap(kSettings + "/Box/CloseBtn"));
    game.Step(1);
    StartGame(game, "ClassicModeBtn", "EasyLevelBtn", "ClassicMode");
    // Gives the new scene's music source time to start before its volume is read.
    game.StepSeconds(1.0);
    EXPECT_EQ(MusicVolume(game), 0.0f);
    // And the faces read the stored switches at the next menu visit.
    game.engine().LoadSceneNow("Menu");
    // One frame for the freshly loaded menu before its button is tapped.
    game.Step(1);
    OpenSettings(game);
    EXPECT_EQ(Face(game, "Sound"), "On");
    EXPECT_EQ(Face(game, "Music"), "Off");
}

}  // namespace
}  // namespace om
