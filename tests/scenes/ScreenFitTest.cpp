// The 9:16 view on screens of other shapes: the bars beside or above it take no touches,
// the menu's parked panels wait wholly outside it, and a resized window is fitted again
// at once.
#include <gtest/gtest.h>

#include "GameFlow.h"
#include "frontend/CameraAgent.h"
#include "platform/automation/Automation.h"
#include "platform/backend/sdl/PngFile.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenGeometry.h"
#include "platform/ui/Button.h"

namespace om {
namespace {

using namespace flow;

std::unique_ptr<TestGame> MenuAt(DataDir& data, int width, int height) {
    data.SetString("Tutorial", "TRUE");
    auto game = std::make_unique<TestGame>(data.Path());
    game->Resize(width, height);
    ToMenu(*game);
    return game;
}

glm::vec2 Centre(TestGame& game, const std::string& path) {
    GameObject* o = game.Find(path);
    Rect r;
    EXPECT_TRUE(o && ScreenRect(*o, r)) << path;
    return {r.x + r.w / 2, r.y + r.h / 2};
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(Letterbox, ATapInASideBarAt1280x720DoesNothing) {
    DataDir data;
    auto game = MenuAt(data, 1280, 720);
    const Rect view = game->engine().ViewportPixels();
    ASSERT_NEAR(view.x, 437.5f, 0.01f);

    // The point of the report: the parked EASY button lies under it, in the right bar.
    const glm::vec2 reported{1050, 273};
    ASSERT_FALSE(view.Contains(reported.x, reported.y));
    game->TapScreen(reported);
    game->StepSeconds(0.8);
    EXPECT_EQ(game->Scene(), "Menu");
    EXPECT_EQ(Count(game->PlayedClips(), "sounds/btnClick.wav"), 0);

    // On the level panel the parked mode buttons wait in the left bar.
    ASSERT_TRUE(game->Tap("ComboModeBtn"));
    game->StepSeconds(0.8);
    ASSERT_EQ(GameManager::Instance()->gameMode, GameMode::COMBO);
    const glm::vec2 parkedClassic = Centre(*game, "Canvas/ModePanel/ClassicModeBtn");
    ASSERT_LT(parkedClassic.x, view.x);
    ASSERT_GT(parkedClassic.x, 0.0f);
    game->TapScreen(parkedClassic);
    game->StepSeconds(0.8);
    EXPECT_EQ(GameManager::Instance()->gameMode, GameMode::COMBO);
    EXPECT_EQ(Count(game->PlayedClips(), "sounds/btnClick.wav"), 1);

    // The same control, slid into the view, still answers.
    ASSERT_TRUE(game->Tap("BackBtn"));
    game->StepSeconds(0.8);
    const glm::vec2 classic = Centre(*game, "Canvas/ModePanel/ClassicModeBtn");
    ASSERT_TRUE(view.Contains(classic.x, classic.y));
    game->TapScreen(classic);
    game->StepSeconds(0.8);
    EXPECT_EQ(GameManager::Instance()->gameMode, GameMode::CLASSIC);
    game->TapScreen(Centre(*game, "Canvas/LevelPanel/EasyLevelBtn"));
    game->StepSeconds(0.1);
    EXPECT_EQ(game->Scene(), "ClassicMode");
}

TEST(Letterbox, InAGameATouchInEitherBarIsNoTouchAtAll) {
    DataDir data;
    auto game = MenuAt(data, 1280, 720);
    StartGame(*game, "ClassicModeBtn", "EasyLevelBtn", "ClassicMode");
    game->StepSeconds(0.5);
    const Rect view = game->engine().ViewportPixels();
    const float y = Centre(*game, "PauseBtn").y;
    for (float x : {view.x / 2, view.x + view.w + view.x / 2}) {
        SCOPED_TRACE(x);
        game->engine().QueueInput({InputEvent::Type::Down, 0, {x, y}, true, true});
        game->Step();
        EXPECT_EQ(game->engine().Input().TouchCount(), 0);
        EXPECT_FALSE(game->engine().Input().PointerDown());
        game->engine().QueueInput({InputEvent::Type::Up, 0, {x, y}, true, true});
        game->Step();
    }
    EXPECT_EQ(game->Find("PausePanel"), nullptr);
    // The pause button at the same height, inside the view, still pauses.
    ASSERT_TRUE(game->Tap("PauseBtn"));
    EXPECT_NE(game->Find("PausePanel"), nullptr);
}

// What the menu parks outside the view, and what it shows, in both of its rest states.
TEST(Letterbox, TheMenusParkedPanelsLieWhollyOutsideTheViewOnEveryScreen) {
    const glm::ivec2 screens[] = {{540, 960}, {1280, 720}, {1080, 2400}, {1536, 2048}, {360, 640}};
    for (glm::ivec2 screen : screens) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        DataDir data;
        auto game = MenuAt(data, screen.x, screen.y);
        const Rect view = game->engine().ViewportPixels();
        auto check = [&](const std::string& holder, bool shown) {
            GameObject* root = Automation::FindByPath(game->engine(), holder);
            ASSERT_NE(root, nullptr) << holder;
            int buttons = 0;
            root->ForEach([&](GameObject& o) {
                if (!o.GetComponent<Button>())
                    return;
                ++buttons;
                Rect r;
                ASSERT_TRUE(ScreenRect(o, r));
                const bool inside = r.x >= view.x - 0.5f && r.y >= view.y - 0.5f &&
                                    r.x + r.w <= view.x + view.w + 0.5f &&
                                    r.y + r.h <= view.y + view.h + 0.5f;
                EXPECT_EQ(inside, shown) << Automation::PathOf(o);
                EXPECT_EQ(Overlaps(r, view), shown) << Automation::PathOf(o);
            });
            EXPECT_GT(buttons, 0) << holder;
        };
        check("Canvas/ModePanel", true);
        check("Canvas/LevelPanel", false);
        check("Canvas/BackHolder", false);
        ASSERT_TRUE(game->Tap("ClassicModeBtn"));
        game->StepSeconds(0.8);
        check("Canvas/ModePanel", false);
        check("Canvas/LevelPanel", true);
        check("Canvas/BackHolder", true);
    }
}

ViewportRect CameraRect(TestGame& game) {
    Camera* camera = game.engine().MainCamera();
    return camera ? camera->rect : ViewportRect{-1, -1, -1, -1};
}

void ExpectRect(const ViewportRect& got, const ViewportRect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-5);
    EXPECT_NEAR(got.y, want.y, 1e-5);
    EXPECT_NEAR(got.width, want.width, 1e-5);
    EXPECT_NEAR(got.height, want.height, 1e-5);
}

TEST(LiveResize, AWindowResizedMidSceneIsFittedAsAFreshSceneWouldBe) {
    DataDir data;
    auto game = MenuAt(data, 540, 960);
    // Taller, then wider, then back: each fit starts from the camera's own rectangle, not
    // from the last fit, which kept bars on the other axis.
    const glm::ivec2 sizes[] = {{1080, 2400}, {1280, 720}, {1536, 2048}, {540, 960}};
    for (glm::ivec2 size : sizes) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        game->Resize(size.x, size.y);
        const ViewportRect live = CameraRect(*game);
        const Rect livePixels = game->engine().ViewportPixels();
        ExpectRect(live, CameraAgent::Fit(ViewportRect{}, size.x, size.y));

        // A fresh menu at this size fits the same.
        game->engine().LoadSceneNow("Menu");
        ExpectRect(CameraRect(*game), live);
        const Rect fresh = game->engine().ViewportPixels();
        EXPECT_FLOAT_EQ(fresh.x, livePixels.x);
        EXPECT_FLOAT_EQ(fresh.w, livePixels.w);
        EXPECT_FLOAT_EQ(fresh.y, livePixels.y);
        EXPECT_FLOAT_EQ(fresh.h, livePixels.h);
    }
}

TEST(LiveResize, TouchesRightAfterAResizeLandWhereThePlayerSeesTheControls) {
    DataDir data;
    auto game = MenuAt(data, 540, 960);
    // At 1280 x 720 the mode buttons sit in the middle; at 540 x 960 that point is the
    // mode panel's left edge, far from the level panel's parked buttons.
    game->Resize(1280, 720);
    const Rect view = game->engine().ViewportPixels();
    const glm::vec2 classic = Centre(*game, "Canvas/ModePanel/ClassicModeBtn");
    ASSERT_TRUE(view.Contains(classic.x, classic.y));
    game->TapScreen(classic);
    game->StepSeconds(0.8);
    EXPECT_EQ(Count(game->PlayedClips(), "sounds/btnClick.wav"), 1);
    // And the reported bar point is a bar again at once.
    game->TapScreen({1050, 273});
    game->StepSeconds(0.5);
    EXPECT_EQ(game->Scene(), "Menu");
}

// The headless picture after a resize mid-scene: bars where the new shape has them, and
// none once the shape is 9:16 again.
TEST(LiveResize, TheHeadlessPictureFollowsTheNewSize) {
    DataDir data;
    auto game = MenuAt(data, 540, 960);
    TempDir shots("onematch-resize-shots");
    struct Case {
        int w, h;
        std::vector<glm::ivec2> black, drawn;
    };
    const Case cases[] = {
        {1280, 720, {{10, 360}, {1270, 360}}, {{640, 360}, {445, 10}, {835, 710}}},
        {540, 960, {}, {{2, 480}, {537, 480}, {270, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        game->Resize(c.w, c.h);
        game->Step();
        const std::string file = shots.File(std::to_string(c.w) + ".png");
        ASSERT_TRUE(game->Screenshot(file));
        PixelImage picture;
        std::string error;
        ASSERT_TRUE(LoadPng(file, picture, &error)) << error;
        ASSERT_EQ(picture.width, c.w);
        ASSERT_EQ(picture.height, c.h);
        for (glm::ivec2 p : c.black)
            EXPECT_EQ(picture.At(p.x, p.y) & 0xFFFFFFu, 0u) << p.x << "," << p.y;
        for (glm::ivec2 p : c.drawn)
            EXPECT_NE(picture.At(p.x, p.y) & 0xFFFFFFu, 0u) << p.x << "," << p.y;
    }
}

}  // namespace
}  // namespace om
