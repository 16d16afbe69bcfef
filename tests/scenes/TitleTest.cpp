// The title screen on the headless backend, through the real scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "GameFlow.h"
#include "core/GameManager.h"
#include "platform/backend/sdl/PngFile.h"
#include "platform/render/ScreenGeometry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace om {
namespace {

using flow::Count;

TEST(TitleScreen, TouchesBeforeTheBarIsFullDoNothingAndTheFirstAfterLeadsToTheMenu) {
    TestGame game;
    EXPECT_EQ(game.Scene(), "Title");
    // The stepped times before the two early taps add up to 1.0 s and 3.5 s, both short of the
    // full bar; the 0.6 s further down brings the total past 4 s.
    game.StepSeconds(1.0);
    ASSERT_TRUE(game.Tap("Logo"));
    game.StepSeconds(2.5);
    ASSERT_TRUE(game.Tap("Tagline"));
    EXPECT_EQ(game.Scene(), "Title");
    EXPECT_EQ(Count(game.PlayedClips(), "sounds/clickMain.wav"), 0);
    EXPECT_EQ(game.Find("Touch"), nullptr);  // the prompt waits for the bar

    game.StepSeconds(0.6);  // the bar is full after 4 s
    ASSERT_NE(game.Find("Touch"), nullptr);
    EXPECT_EQ(game.Find("LoadingBar"), nullptr);
    ASSERT_TRUE(game.Tap("Touch"));
    game.Step(2);
    game.TapScreen({270, 480});  // later touches never reach the title step again
    game.StepSeconds(1.0);
    EXPECT_EQ(game.Scene(), "Menu");
    // One click sound and one load of the menu show that the second touch did not start the change
    // of scene again.
    EXPECT_EQ(Count(game.PlayedClips(), "sounds/clickMain.wav"), 1);
    EXPECT_EQ(Count(game.LogLines(), "Scene loaded: Menu"), 1);
}

TEST(TitleScreen, LoadingBarFillsInFourSeconds) {
    TestGame game;
    // Looks the fill up on every call instead of keeping the pointer, because the bar leaves the
    // scene once loading is done; -1 stands for a bar that is gone.
    auto value = [&] {
        GameObject* fill = game.Find("Canvas/LoadingBar/Fill");
        return fill ? fill->GetComponent<Slider>()->Value() : -1.0f;
    };
    EXPECT_LT(value(), 0.01f);
    game.StepSeconds(2.0);
    EXPECT_NEAR(value(), 0.5f, 0.01f);
    EXPECT_FALSE(GameManager::Instance()->bIsLoading);
    // 4.02 s in all, just past the full bar, so the flag has to flip close to the 4 s mark.
    game.StepSeconds(2.02);
    EXPECT_TRUE(GameManager::Instance()->bIsLoading);
}

TEST(TitleScreen, AFullBarWaitsForPicturesStillArrivingBeforeThePrompt) {
    TestGame game;
    bool bIn = false;
    // The callback holds bIn by reference, so setting the local to true further down is all it
    // takes to end the wait.
    game.engine().GetAssets().SetArriving([&] { return !bIn; });
    game.StepSeconds(5.0);
    GameObject* fill = game.Find("Canvas/LoadingBar/Fill");
    ASSERT_NE(fill, nullptr);
    EXPECT_NEAR(fill->GetComponent<Slider>()->Value(), 1.0f, 0.001f);
    // After 5 s the time alone would have finished the loading; the flag stays false only because
    // the callback still reports pictures on their way.
    EXPECT_FALSE(GameManager::Instance()->bIsLoading);
    EXPECT_EQ(game.Find("Touch"), nullptr);
    ASSERT_TRUE(game.Tap("Tagline"));
    EXPECT_EQ(game.Scene(), "Title");

    bIn = true;
    game.Step(2);
    EXPECT_TRUE(GameManager::Instance()->bIsLoading);
    EXPECT_EQ(game.Find("LoadingBar"), nullptr);
    EXPECT_NE(game.Find("Touch"), nullptr);
}

TEST(TitleScreen, LogoCyclesItsHue) {
    TestGame game;
    auto* logo = game.Find("Logo")->GetComponent<Image>();
    game.StepSeconds(1.0);
    // The hue moves 100 a second, so 1 s gives 100; the tolerance of 2 allows for 0.02 s of frame
    // rounding.
    EXPECT_NEAR(logo->GetFloat("_HsvShift"), 100.0f, 2.0f);
    game.StepSeconds(3.6);  // past 360 and back down
    // 4.6 s at 100 a second is 460; the 100 beyond 360 are run backwards, which gives 260, where a
    // wrap to zero would give 100.
    EXPECT_NEAR(logo->GetFloat("_HsvShift"), 360.0f - 100.0f, 4.0f);
}

TEST(TitleScreen, StoredFlagsAndThemeAreReadAtStart) {
    struct Case {
        // Null leaves the key out of the store, which is a different case from storing some other
        // text; a negative curIcon does the same for the theme.
        const char* tutorial;
        int curIcon;
        bool flags;
        GameIcon icon;
    };
    const Case cases[] = {
        {nullptr, -1, false, GameIcon::DEFAULT},  // first launch: nothing stored
        {"TRUE", 5, true, GameIcon::ANIMAL2},
        {"true", 8, false, GameIcon::MONSTER},  // the comparison is case-sensitive
        {"TRUE ", 0, false, GameIcon::DEFAULT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tutorial ? c.tutorial : "(absent)");
        // Each case gets its own store, filled before the TestGame is built, since the values are
        // read at start.
        flow::DataDir data;
        if (c.tutorial)
            data.SetString("Tutorial", c.tutorial);
        if (c.curIcon >= 0)
            data.SetInt("CurIcon", c.curIcon);
        TestGame game(data.Path());
        GameManager* gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        // Both flags follow the single Tutorial key, and only the exact text TRUE sets them: one
        // trailing space is enough to leave them false.
        EXPECT_EQ(gm->bIsTutor, c.flags);
        EXPECT_EQ(gm->bIsModeExplain, c.flags);
        EXPECT_EQ(gm->gameIcon, c.icon);
        EXPECT_EQ(gm->sceneState, GameScene::TITLE);
    }
}

TEST(TitleScreen, AStoredThemeOutsideTheNineStartsTheDefaultThemeAndKeepsTheStore) {
    // Valid themes run from 0 to 8, so 9 and -1 are the nearest values outside on either side.
    // Here -1 really is written to the store, unlike in the test above, where it means no value.
    for (int stored : {9, -1, 1000, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(stored);
        flow::DataDir data;
        data.SetString("Tutorial", "TRUE");
        data.SetInt("CurIcon", stored);
        TestGame game(data.Path());
        EXPECT_EQ(GameManager::Instance()->gameIcon, GameIcon::DEFAULT);
        EXPECT_EQ(Count(game.LogLines(), "CurIcon " + std::to_string(stored) +
                                             " is no theme; using the default theme"),
                  1);
        EXPECT_EQ(game.Prefs().GetInt("CurIcon"), stored);  // left for the shop to replace
        // The cards of the next game show the default pictures.
        flow::ToMenu(game);
        flow::StartGame(game, "ClassicModeBtn", "EasyLevelBtn", "ClassicMode");
        for (GameObject* icon : flow::Stage(game)->GetBoard()->DummyCardObj())
            EXPECT_EQ(icon->GetComponent<SpriteRenderer>()->sprite.texture, "icons/theme0.png");
    }
}

TEST(TitleScreen, SignInWritesThePlayerNameOnTheStatusLabel) {
    TestGame game;
    game.Step(2);
    std::string status = game.Label("Status");
    // rfind with position 0 can match only at the very start, so this checks the prefix without
    // searching the rest of the label.
    EXPECT_EQ(status.rfind("name : ", 0), 0u) << status;
    EXPECT_EQ(status.back(), '\n');
}

TEST(TitleScreen, ASecondGameManagerRemovesItselfAndTheFirstKeepsItsState) {
    TestGame game;
    GameManager* first = GameManager::Instance();
    // A marker set before the reload: it survives only if the first manager is kept with its
    // state.
    first->gameLevel = GameLevel::HARD;
    // Loading the title a second time brings in another GameManager while the first is still
    // alive; the count below is taken a frame later.
    game.engine().LoadSceneNow("Title");
    game.Step(1);
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_EQ(first->gameLevel, GameLevel::HARD);
    int managers = 0;
    game.engine().ForEachObject([&](GameObject& o) { managers += o.name == "GameManager"; });
    EXPECT_EQ(managers, 1);
}

}  // namespace
}  // namespace om

namespace om {
namespace {

// Relative luminance from 0 for black to 1 for white, as used in the WCAG contrast ratio. Red sits
// in the lowest byte, then green, then blue; alpha is ignored.
double Luminance(uint32_t abgr) {
    auto channel = [](uint32_t v) {
        // The mask drops the higher channels that a shift leaves in place, so callers need only
        // shift.
        const double c = static_cast<double>(v & 0xFF) / 255.0;
        // Undoes the sRGB curve, which is linear near black: byte 10 (0.0392) is divided by 12.92,
        // byte 11 (0.0431) takes the power branch.
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(abgr) + 0.7152 * channel(abgr >> 8) + 0.0722 * channel(abgr >> 16);
}

// At the faintest of its pulse the prompt still has a rim of at least 3:1 against the screen
// around it; the pulse itself runs as it always did.
TEST(TitleScreen, TouchToStartReadsAtItsFaintest) {
    TempDir shots("onematch-title-shots");
    TestGame game;
    game.StepSeconds(4.1);
    GameObject* pulse = game.Find("Canvas/Touch/Pulse");
    ASSERT_NE(pulse, nullptr);
    EXPECT_EQ(game.Label("Touch"), "Touch to start");
    Text* fill = pulse->GetComponent<Text>();
    // Stops in the first frame with alpha under 0.26; with the check below, the picture is taken
    // between 0.24 and 0.26. No frame may be stepped between here and the screenshot, or the pulse
    // moves on.
    ASSERT_TRUE(game.RunUntil([&] { return fill->color.a < 0.26f; }, 2.0));
    EXPECT_GT(fill->color.a, 0.24f);
    // Only the Pulse child fades; the text of its parent stays opaque throughout.
    EXPECT_EQ(game.Find("Touch")->GetComponent<Text>()->color.a, 1.0f);
    const std::string file = shots.File("faint.png");
    ASSERT_TRUE(game.Screenshot(file));
    PixelImage picture;
    std::string error;
    ASSERT_TRUE(LoadPng(file, picture, &error)) << error;
    Rect box;
    // The box is used directly as pixel indices into the screenshot, so both must be in the same
    // screen pixels.
    ASSERT_TRUE(ScreenRect(*game.Find("Touch"), box));
    // The darkest of the letters against the lightest of the screen beside them, in the
    // same rows.
    double darkest = 1, lightest = 0;
    const int y0 = static_cast<int>(box.y), y1 = static_cast<int>(box.y + box.h);
    for (int y = y0; y < y1; ++y) {
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.w); ++x)
            darkest = std::min(darkest, Luminance(picture.At(x, y)));
        // Samples one column near each side, leaving two pixels outside it: a box from 50 with
        // width 100 gives columns 52 and 147.
        for (int x : {static_cast<int>(box.x) + 2, static_cast<int>(box.x + box.w) - 3})
            lightest = std::max(lightest, Luminance(picture.At(x, y)));
    }
    // The 0.05 on both sides is the WCAG allowance for stray light. With a lightest of 0.5, a
    // darkest of 0.13 passes at about 3.06 and 0.14 fails at about 2.89.
    EXPECT_GE((lightest + 0.05) / (darkest + 0.05), 3.0)
        << "darkest " << darkest << " lightest " << lightest;
}

}  // namespace
}  // namespace om
