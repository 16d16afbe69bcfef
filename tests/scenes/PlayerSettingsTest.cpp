// The player's settings through the real menu and games: each one stored when it is chosen,
// read again at the next start, and in effect where it should be.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GameFlow.h"
#include "core/PlayerSettings.h"
#include "core/PrefKeys.h"
#include "frontend/LOGO.h"
#include "platform/audio/AudioDevice.h"
#include "platform/render/ScreenGeometry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "records/SoundManager.h"
#include "stage/ComboStageController.h"

namespace om {
namespace {

using namespace flow;

// The trailing slash on the page paths lets a test append an object's name directly. The strings
// build on one another and are initialised from top to bottom, so kPopup has to stay first.
const std::string kPopup = "Canvas/SettingPopup";
const std::string kFirst = kPopup + "/Box/";
const std::string kSecond = kPopup + "/Box/MorePage/";

// Needs the menu on screen, so callers run ToMenu first. Each tap gets one frame before the next
// object is looked for. An ASSERT in a void helper ends only the helper: the calling test goes on,
// and its own checks then run without the popup.
void OpenSettings(TestGame& game, bool secondPage) {
    ASSERT_TRUE(game.Tap("SettingBtn"));
    game.Step(1);
    if (secondPage) {
        ASSERT_TRUE(game.Tap(kFirst + "MoreBtn"));
        game.Step(1);
    }
}

// "On", "Off", or "" when the faces do not say one thing.
std::string Face(TestGame& game, const std::string& button, const std::string& name) {
    // Exactly one of the two faces has to be found. Both or neither make on and off equal and give
    // an empty text, which fails against "On" as well as "Off".
    const bool on = game.Find(button + "/" + name + "On") != nullptr;
    const bool off = game.Find(button + "/" + name + "Off") != nullptr;
    return on == off ? "" : on ? "On" : "Off";
}

// The index of the marked button is also the number stored for the speed: 0 for x1, 1 for x1.5, 2
// for x2. With no mark the result is -1, which no case expects.
int ChosenSpeed(TestGame& game) {
    for (int i = 0; i < 3; ++i) {
        if (game.Find(kSecond + "Speed" + std::to_string(i) + "Btn/Chosen"))
            return i;
    }
    return -1;
}

float EffectVolume(TestGame& game) {
    return game.ClipVolume("sounds/clickPenalty.wav");
}

// Taps a volume bar at that share of its length.
void TapBar(TestGame& game, const std::string& row, float share) {
    GameObject* level = game.Find(kFirst + row + "/" + row + "Bar/Level");
    ASSERT_NE(level, nullptr);
    Rect r;
    ASSERT_TRUE(ScreenRect(*level, r));
    // The share counts from the left edge, at half the height. With r.x 50 and r.w 200, a share of
    // 0.3 touches x = 110. It is not limited to 0 to 1: -0.01 touches x = 48, left of the bar.
    game.TapScreen({r.x + share * r.w, r.y + r.h / 2});
}

// Every setting of the popup: chosen, stored under its key, and shown as it was after the
// next start.
TEST(PlayerSettingsPopup, EveryChoiceIsStoredAndShownAgainAfterARestart) {
    struct Case {
        const char* name;
        bool secondPage;
        std::function<void(TestGame&)> choose;
        std::function<void(PrefStore&)> stored;
        // Runs twice for a case, right after the choice and again after the restart, so it must
        // only look and not change a setting.
        std::function<void(TestGame&)> shown;
    };
    const Case cases[] = {
        {"Speed x2", true, [](TestGame& g) { ASSERT_TRUE(g.Tap(kSecond + "Speed2Btn")); },
         [](PrefStore& p) { EXPECT_EQ(p.GetInt(keys::kGameSpeed), 2); },
         [](TestGame& g) {
             EXPECT_EQ(ChosenSpeed(g), 2);
             EXPECT_EQ(PlayerSettings::Current().Speed(), GameSpeed::X2);
         }},
        {"Speed x1.5", true, [](TestGame& g) { ASSERT_TRUE(g.Tap(kSecond + "Speed1Btn")); },
         [](PrefStore& p) { EXPECT_EQ(p.GetInt(keys::kGameSpeed), 1); },
         [](TestGame& g) { EXPECT_EQ(ChosenSpeed(g), 1); }},
        {"Reduced motion", true,
         [](TestGame& g) { ASSERT_TRUE(g.Tap(kSecond + "ReducedMotionBtn")); },
         [](PrefStore& p) { EXPECT_EQ(p.GetString(keys::kReducedMotion), "ON"); },
         [](TestGame& g) {
             EXPECT_EQ(Face(g, kSecond + "ReducedMotionBtn", "ReducedMotion"), "On");
             EXPECT_TRUE(PlayerSettings::Current().ReducedMotion());
         }},
        {"Left-handed", true, [](TestGame& g) { ASSERT_TRUE(g.Tap(kSecond + "LeftHandedBtn")); },
         [](PrefStore& p) { EXPECT_EQ(p.GetString(keys::kLeftHanded), "ON"); },
         [](TestGame& g) {
             EXPECT_EQ(Face(g, kSecond + "LeftHandedBtn", "LeftHanded"), "On");
             EXPECT_TRUE(PlayerSettings::Current().LeftHanded());
         }},
        {"Large icons", true, [](TestGame& g) { ASSERT_TRUE(g.Tap(kSecond + "LargeIconsBtn")); },
         [](PrefStore& p) { EXPECT_EQ(p.GetString(keys::kLargeIcons), "ON"); },
         [](TestGame& g) {
             EXPECT_EQ(Face(g, kSecond + "LargeIconsBtn", "LargeIcons"), "On");
             EXPECT_TRUE(PlayerSettings::Current().LargeIcons());
         }},
        {"Effects at 30 %", false, [](TestGame& g) { TapBar(g, "SoundVolume", 0.3f); },
         [](PrefStore& p) { EXPECT_NEAR(p.GetFloat(keys::kSoundVolume), 0.3f, 1e-6); },
         [](TestGame& g) {
             EXPECT_EQ(g.Label(kFirst + "SoundVolume/SoundVolumeValue"), "30 %");
             EXPECT_NEAR(EffectVolume(g), 0.3f, 1e-6);
         }},
        {"Music two steps down", false,
         [](TestGame& g) {
             // Music starts at full volume here, so two steps of a tenth leave 1.0 - 0.2 = 0.8.
             ASSERT_TRUE(g.Tap(kFirst + "MusicVolume/MusicVolumeDown"));
             ASSERT_TRUE(g.Tap(kFirst + "MusicVolume/MusicVolumeDown"));
         },
         [](PrefStore& p) { EXPECT_NEAR(p.GetFloat(keys::kMusicVolume), 0.8f, 1e-6); },
         [](TestGame& g) {
             EXPECT_EQ(g.Label(kFirst + "MusicVolume/MusicVolumeValue"), "80 %");
             EXPECT_NEAR(g.ClipVolume("sounds/inGameBackground.wav"), 0.8f, 1e-6);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the inner block so that the stored data outlives the first game. That
        // game ends with the block, before the second opens the same path. A new store for each
        // case keeps one choice out of the next case.
        PlayedBefore data;
        {
            TestGame game(data.Path());
            ToMenu(game);
            OpenSettings(game, c.secondPage);
            c.choose(game);
            game.Step(1);
            c.stored(game.Prefs());
            c.shown(game);
        }
        TestGame game(data.Path());
        ToMenu(game);
        OpenSettings(game, c.secondPage);
        c.shown(game);
    }
}

TEST(PlayerSettingsPopup, TheSecondPageCoversTheFirstAndEveryOpeningStartsOnTheFirst) {
    PlayedBefore data;
    TestGame game(data.Path());
    ToMenu(game);
    OpenSettings(game, true);
    // The first page's switches lie beneath: a touch there is the second page's.
    EXPECT_FALSE(game.Tap(kFirst + "SoundBtn"));
    ASSERT_TRUE(game.Tap(kSecond + "BackBtn"));
    game.Step(1);
    EXPECT_EQ(game.Find(kSecond + "BackBtn"), nullptr);
    ASSERT_TRUE(game.Tap(kFirst + "MoreBtn"));
    game.Step(1);
    // Close on the second page ends the whole popup, not just the page. The reopening below
    // therefore follows a popup closed on its second page, the case in which a remembered page
    // would come back.
    ASSERT_TRUE(game.Tap(kSecond + "CloseBtn"));
    game.Step(1);
    EXPECT_EQ(game.Find(kPopup), nullptr);
    OpenSettings(game, false);
    EXPECT_NE(game.Find(kFirst + "SoundBtn"), nullptr);
    EXPECT_EQ(game.Find(kSecond + "BackBtn"), nullptr);
}

// Switch and level are kept apart: the clip plays at the level while the switch is on and at 0
// while it is off. The level goes from 0.6 to 0.7 during the silence, and 0.7 is heard once the
// switch is on again.
TEST(PlayerSettingsPopup, AVolumeSwitchedOffStaysSilentAndComesBackAtItsLevel) {
    PlayedBefore data;
    TestGame game(data.Path());
    ToMenu(game);
    OpenSettings(game, false);
    TapBar(game, "SoundVolume", 0.62f);
    game.Step(1);
    EXPECT_NEAR(EffectVolume(game), 0.6f, 1e-6);  // in steps of a tenth
    ASSERT_TRUE(game.Tap(kFirst + "SoundBtn"));
    game.Step(1);
    EXPECT_EQ(EffectVolume(game), 0.0f);
    // Moved while off: stored and shown, not heard.
    ASSERT_TRUE(game.Tap(kFirst + "SoundVolume/SoundVolumeUp"));
    game.Step(1);
    EXPECT_EQ(EffectVolume(game), 0.0f);
    EXPECT_NEAR(game.Prefs().GetFloat(keys::kSoundVolume), 0.7f, 1e-6);
    ASSERT_TRUE(game.Tap(kFirst + "SoundBtn"));
    game.Step(1);
    EXPECT_NEAR(EffectVolume(game), 0.7f, 1e-6);
    // The ends hold.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(game.Tap(kFirst + "SoundVolume/SoundVolumeUp"));
    // Five steps up from 0.7 would reach 1.2; the label shows that the level stopped at 1.0.
    EXPECT_EQ(game.Label(kFirst + "SoundVolume/SoundVolumeValue"), "100 %");
    // Just short of the bar's start, still on its row: nothing.
    TapBar(game, "SoundVolume", -0.01f);
    // The touch lands a hundredth of the bar's length left of its start. It still counts, and the
    // level is held at 0 instead of going to -0.01 or staying at 100 %.
    EXPECT_EQ(game.Label(kFirst + "SoundVolume/SoundVolumeValue"), "0 %");
}

// A Classic game's computer takes, as frames since the game's start; the player never
// touches.
std::vector<uint64_t> ComputerTakes(const DataDir& data, int takes) {
    // Each run passes the same 11. The comparison between speeds relies on equal draws, so this
    // number, the mode and the level must be the same for all runs.
    TestGame game(data.Path(), 11);
    ToMenu(game);
    StartGame(game, "ClassicModeBtn", "EasyLevelBtn", "ClassicMode");
    StageController* stage = Stage(game);
    Board* board = stage->GetBoard();
    std::vector<uint64_t> frames;
    // Starting from the count at hand keeps the cards dealt at the start from being counted as a
    // take.
    int seen = board->curEnemyCardCnt();
    // The limit is 4800 frames, 80 seconds at 60 frames a second, so a computer that takes too
    // rarely ends the loop instead of hanging the test. The list is then shorter than asked for,
    // and callers have to check its size before indexing.
    for (int f = 0; f < 60 * 80 && static_cast<int>(frames.size()) < takes; ++f) {
        game.Step(1);
        // Compared after every single frame, so a take is dated to its own frame. The entry below
        // has to be rounded: 1.9999 s are 119.994 frames, which lround makes 120 where a plain
        // cast would give 119.
        if (board->curEnemyCardCnt() != seen) {
            seen = board->curEnemyCardCnt();
            // The play time counts every frame since the game's start.
            frames.push_back(static_cast<uint64_t>(std::lround(stage->PlayTime() * 60)));
        }
    }
    return frames;
}

TEST(PlayerSettingsInEffect, SpeedStretchesTheComputersWaitsFrameForFrame) {
    PlayedBefore x1;
    PlayedBefore x2;
    x2.SetInt(keys::kGameSpeed, 2);
    PlayedBefore x15;
    x15.SetInt(keys::kGameSpeed, 1);
    const std::vector<uint64_t> at1 = ComputerTakes(x1, 4);
    const std::vector<uint64_t> at2 = ComputerTakes(x2, 4);
    const std::vector<uint64_t> at15 = ComputerTakes(x15, 4);
    // Without these stops the loop below could index past the end of a shorter list, or compare
    // nothing if at1 were empty.
    ASSERT_EQ(at1.size(), 4u);
    ASSERT_EQ(at2.size(), 4u);
    ASSERT_EQ(at15.size(), 4u);
    for (size_t i = 0; i < at1.size(); ++i) {
        // The same draws, each wait twice (half again) as many frames.
        EXPECT_EQ(at2[i], 2 * at1[i]) << i;
        // Multiplied out to stay in whole frames: a take at frame 100 has to come at frame 150,
        // and 2 * 150 = 3 * 100. A whole-number division could round a slip of one frame away.
        EXPECT_EQ(2 * at15[i], 3 * at1[i]) << i;
    }
}

TEST(PlayerSettingsInEffect, SpeedStretchesTheComboCountdown) {
    // The 6 seconds are scaled by the speed: 6 * 1.5 = 9 and 6 * 2 = 12. The first entry spells
    // out std::pair because the list's element type is deduced from it.
    for (const auto& [speed, seconds] : {std::pair{0, 6.0f}, {1, 9.0f}, {2, 12.0f}}) {
        SCOPED_TRACE(speed);
        PlayedBefore data;
        data.SetInt(keys::kGameSpeed, speed);
        TestGame game(data.Path());
        ToMenu(game);
        StartGame(game, "ComboModeBtn", "EasyLevelBtn", "ComboMode");
        auto* stage = dynamic_cast<ComboStageController*>(Stage(game));
        ASSERT_NE(stage, nullptr);
        EXPECT_FLOAT_EQ(stage->CountTimeFix(), seconds);
        EXPECT_FLOAT_EQ(stage->countTimeBar->MaxValue(), seconds);
        // Nobody touches, so the countdown runs out by itself and brings the result screen. The
        // extra 1.5 seconds leave room for the change of scene.
        EXPECT_TRUE(game.RunUntil([&] { return game.Scene() == "Result"; }, seconds + 1.5));
        // Read from GameManager, which outlasts the change of scene, and not from the stage of the
        // scene just left. The margin of 0.05 s is three frames at 60 a second.
        EXPECT_NEAR(GameManager::Instance()->playTime, seconds, 0.05);
    }
}

// Reduced motion: a wrong touch shakes nothing, a card goes straight to its pile in 0.2 s,
// the logo keeps its colours and the decorations stand still.
TEST(PlayerSettingsInEffect, ReducedMotionLeavesNoShakeAndShortStraightFlights) {
    // The checks compare a condition with reduced, so the ordinary run has to show the very motion
    // the reduced run must lack. A game that moved nothing in either run would fail.
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        PlayedBefore data;
        if (reduced)
            data.SetString(keys::kReducedMotion, "ON");
        TestGame game(data.Path());
        // The logo is checked before ToMenu leaves its scene, and after a second, because its hue
        // needs time to shift when motion is on.
        game.StepSeconds(1.0);
        EXPECT_EQ(game.Find("Logo")->GetComponent<LOGO>()->HueShift() == 0, reduced);
        ToMenu(game);
        StartGame(game, "ClassicModeBtn", "EasyLevelBtn", "ClassicMode");
        game.StepSeconds(0.5);
        Board* board = Stage(game)->GetBoard();
        GameObject* wrong = IconOf(board->PlayerCardObj(), *board, false);
        // The count is only compared with itself, since other tweens may be running. The half
        // second before it matters: a tween that ended during the five frames below would lower
        // the count and could hide the shake.
        const size_t tweensBefore = game.engine().Tweens().Count();
        const glm::vec3 at = wrong->localPosition;
        game.TapWorld(glm::vec2(wrong->WorldPosition()));
        game.Step(5);
        // The shake is the only tween a wrong touch starts.
        EXPECT_EQ(game.engine().Tweens().Count() > tweensBefore, !reduced);
        EXPECT_EQ(wrong->localPosition == at, reduced);

        game.StepSeconds(1.0);
        TakeWithPlayer(game);  // the press and the release: two frames of the flight
        GameObject* flying = board->PlayerCardObj().front()->Parent();
        const glm::vec3 pile = game.Find("PlayerContainer")->WorldPosition();
        game.Step(10);  // 12 frames: 0.2 s
        // After 12 frames the straight flight has arrived, apart from float rounding, and the
        // ordinary one must still be under way. Stepping much further would let both arrive and
        // remove the difference.
        EXPECT_EQ(glm::length(flying->WorldPosition() - pile) < 1e-4f, reduced);
    }
}

TEST(PlayerSettingsInEffect, ThePageStartsWithReducedMotionWhenTheSystemAsksForIt) {
    struct Case {
        const char* stored;
        bool bSystem;
        bool reduced;
    };
    // A stored choice outranks the system: OFF stays off although the system asks for less motion,
    // and ON stays on although it does not. The system decides only where nothing was stored.
    const Case cases[] = {
        {"", false, false}, {"", true, true}, {"OFF", true, false}, {"ON", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + (c.bSystem ? " system" : ""));
        PlayedBefore data;
        if (*c.stored)
            data.SetString(keys::kReducedMotion, c.stored);
        TestGame game(data.Path(), TestGame::Device{.bReducedMotion = c.bSystem});
        ToMenu(game);
        // Read before the popup is opened, so the value comes from the start and not from the
        // popup.
        EXPECT_EQ(PlayerSettings::Current().ReducedMotion(), c.reduced);
        OpenSettings(game, true);
        EXPECT_EQ(Face(game, kSecond + "ReducedMotionBtn", "ReducedMotion"),
                  c.reduced ? "On" : "Off");
    }
}

// A function that returns a value cannot use ASSERT, so a missing object is reported by EXPECT and
// the origin is returned instead of following a null pointer. For the right-handed run, the later
// check on x then fails too.
glm::vec2 CanvasAt(TestGame& game, const std::string& name) {
    GameObject* o = game.Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? glm::vec2(o->localPosition) : glm::vec2(0.0f);
}

TEST(PlayerSettingsInEffect, LeftHandedMovesTheCountersAndThePauseButtonToTheOtherSide) {
    struct Case {
        const char* mode;
        const char* scene;
        std::vector<const char*> objects;
    };
    const Case cases[] = {
        {"ClassicModeBtn",
         "ClassicMode",
         {"PlayerCardCntBox", "EnemyCardCntBox", "DummyCardCntBox", "PauseBtn"}},
        {"ComboModeBtn", "ComboMode", {"PauseBtn"}},
        {"MultiModeBtn",
         "MultiMode",
         {"PlayerCardCntBox", "EnemyCardCntBox", "DummyCardCntBox", "PauseBtn"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        std::vector<glm::vec2> right, left;
        for (const bool lefty : {false, true}) {
            PlayedBefore data;
            if (lefty)
                data.SetString(keys::kLeftHanded, "ON");
            TestGame game(data.Path());
            ToMenu(game);
            StartGame(game, c.mode, "EasyLevelBtn", c.scene);
            for (const char* o : c.objects)
                (lefty ? left : right).push_back(CanvasAt(game, o));
        }
        for (size_t i = 0; i < c.objects.size(); ++i) {
            SCOPED_TRACE(c.objects[i]);
            // An object at x = 0 is its own mirror image and would pass the next check without
            // having moved.
            EXPECT_NE(right[i].x, 0.0f);
            // Mirrored about x = 0 with the height kept: (300, 500) has to become (-300, 500).
            EXPECT_EQ(left[i], glm::vec2(-right[i].x, right[i].y));
        }
    }
}

TEST(PlayerSettingsInEffect, LargeIconsDealOnlyTheLargerSizes) {
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large);
        PlayedBefore data;
        if (large)
            data.SetString(keys::kLargeIcons, "ON");
        // Both runs use the same 5. The ordinary run has to show an icon smaller than 0.13 within
        // the six rounds, so the last check depends on this number and on the level chosen below.
        TestGame game(data.Path(), 5);
        ToMenu(game);
        StartGame(game, "ClassicModeBtn", "HardLevelBtn", "ClassicMode");
        game.StepSeconds(0.5);
        // Larger than the sizes dealt, so the first icon replaces it. The bound of 0.13 below is
        // the middle of 0.11 and 0.15, less a small margin for float rounding.
        float smallest = 1;
        for (int take = 0; take < 6; ++take) {
            Board* board = Stage(game)->GetBoard();
            for (const auto& card : {board->PlayerCardObj(), board->DummyCardObj()}) {
                for (GameObject* icon : card) {
                    if (icon)
                        smallest = std::min(smallest, icon->localScale.x);
                }
            }
            TakeWithPlayer(game);
        }
        // The sizes run from 0.11 to 0.15; large icons keep to the upper half.
        EXPECT_EQ(smallest >= 0.13f - 1e-6f, large) << smallest;
    }
}

TEST(PlayerSettingsInEffect, AWrongTouchAndATakeBuzzWhereSomethingCan) {
    struct Case {
        const char* name;
        bool bDevice;
        const char* stored;
        std::vector<std::string> buzzes;
        const char* face;
    };
    // The expected buzzes stand in the order of play: the wrong touch, then the take. With a
    // device, vibration is on until it is turned off; without one, even a stored ON shows as Off
    // and gives no buzz.
    const Case cases[] = {
        {"device, never chosen", true, "", {"90@1.00", "35@0.50"}, "On"},
        {"device, turned off", true, "OFF", {}, "Off"},
        {"no device", false, "", {}, "Off"},
        {"no device, once on elsewhere", false, "ON", {}, "Off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayedBefore data;
        if (*c.stored)
            data.SetString(keys::kVibration, c.stored);
        TestGame game(data.Path(), TestGame::Device{.bHaptics = c.bDevice});
        ToMenu(game);
        OpenSettings(game, false);
        EXPECT_EQ(Face(game, kFirst + "VibrationBtn", "Vibration"), c.face);
        // The button follows the device and not the stored choice: after OFF it can still be
        // pressed on a device, while without one it stays dead even if ON is stored.
        EXPECT_EQ(game.Find(kFirst + "VibrationBtn")->GetComponent<Button>()->interactable,
                  c.bDevice);
        ASSERT_TRUE(game.Tap(kFirst + "CloseBtn"));
        StartGame(game, "ClassicModeBtn", "EasyLevelBtn", "ClassicMode");
        game.StepSeconds(0.5);
        Board* board = Stage(game)->GetBoard();
        game.TapWorld(glm::vec2(IconOf(board->PlayerCardObj(), *board, false)->WorldPosition()));
        game.StepSeconds(1.0);
        TakeWithPlayer(game);
        EXPECT_EQ(game.Buzzes(), c.buzzes);
    }
}

// A store written by a damaged or newer file: each setting that is no value of its own says
// so in one line and plays with its default; the store keeps what it holds.
TEST(PlayerSettingsInEffect, ValuesThatAreNoSettingFallBackToTheDefaults) {
    PlayedBefore data;
    data.SetInt(keys::kGameSpeed, 7);
    data.SetString(keys::kLeftHanded, "SOMETIMES");
    data.SetFloat(keys::kSoundVolume, 5.0f);
    data.SetFloat(keys::kMusicVolume, -1.0f);
    TestGame game(data.Path());
    ToMenu(game);
    const PlayerSettings& p = PlayerSettings::Current();
    EXPECT_EQ(p.Speed(), GameSpeed::X1);
    EXPECT_FALSE(p.LeftHanded());
    // A bad volume is not pulled to the nearer end of its range: -1.0 plays at 1.0 just as 5.0
    // does, and not at 0.
    EXPECT_EQ(SoundManager::Instance()->EffectsVolume(), 1.0f);
    EXPECT_EQ(SoundManager::Instance()->MusicVolume(), 1.0f);
    // Exactly one line each, so reading a setting again must not repeat its message.
    for (const char* line : {"GameSpeed 7 is no speed; playing at x1",
                             "LeftHanded \"SOMETIMES\" is neither ON nor OFF; keeping the default",
                             "SoundVolume is no volume from 0 to 1; playing at full volume",
                             "MusicVolume is no volume from 0 to 1; playing at full volume"})
        EXPECT_EQ(Count(game.LogLines(), line), 1) << line;
    EXPECT_EQ(game.Prefs().GetInt(keys::kGameSpeed), 7);
}

}  // namespace
}  // namespace om
