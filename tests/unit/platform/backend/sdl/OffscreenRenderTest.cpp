/*
 * Draws small scenes with the SDL offscreen renderer, reads the resulting PNG back and compares
 * single pixels with colours worked out by hand. A test first calls Boot, which creates the engine
 * the other helpers dereference, then builds a camera and objects, then calls Render, which fills
 * the shared image that the pixel checks read. Changes made to the scene after Render show up only
 * after another Render. Most checks allow a small error per channel, since edges and blending
 * round. The text tests exist only when ONEMATCH_TEST_ASSETS is defined, and they build on the
 * same fixture.
 */
#include "platform/backend/sdl/Offscreen.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/backend/sdl/PngFile.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "support/TempDir.h"

namespace om {
namespace {

constexpr uint32_t kRed = 0xFF0000FFu;  // 0xAABBGGRR
constexpr uint32_t kGreen = 0xFF00FF00u;
// Far enough from black, red, green and white that, at the default tolerance of Near, a pixel
// showing background cannot pass for a picture or for the bars beside the viewport.
const Color kBackground = Color::Rgba8(20, 30, 200);

// Signed ints rather than bytes, so that Near can subtract two channels without wrapping round.
struct Rgb {
    int r, g, b;
};
// Takes the lowest byte as red and drops alpha: 0xFF00FF00 gives 0, then 255, then 0, which is
// opaque green.
Rgb Channels(uint32_t p) {
    return {static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>((p >> 16) & 0xFF)};
}
::testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance = 12) {
    // The tolerance holds for each channel by itself and includes its limit: with 12, a red of 243
    // still matches 255 and 242 does not.
    if (std::abs(actual.r - expected.r) <= tolerance &&
        std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got " << actual.r << "," << actual.g << "," << actual.b << " instead of "
           << expected.r << "," << expected.g << "," << expected.b;
}

// A picture file in a folder of this test's own.
std::string TempPng(const TempDir& dir, const std::string& name) {
    return dir.File(name + ".png");
}

// Owns one engine and the last picture drawn from it. Members are destroyed in reverse order, so
// the engine goes before the temporary folder.
class RenderTest : public ::testing::Test {
  protected:
    // Must run before any other helper, as engine is null until then. The tests that pass "." as
    // the asset folder draw only shapes and pictures generated in code.
    void Boot(int width, int height, const std::string& assetDir) {
        EngineServices s;
        std::string error;
        s.prefs = PrefStore::Open(":memory:", &error);
        s.audio = std::make_unique<LoggingAudioDevice>();
        s.assets = std::make_unique<Assets>(assetDir);
        engine = std::make_unique<Engine>(std::move(s));
        engine->SetScreenSize(width, height);
    }
    // For tests that build their objects straight on the engine, without registering a scene.
    GameObject* MakeCamera(ViewportRect rect = {}) {
        GameObject* camera = engine->CreateObject("Main Camera");
        camera->tag = "MainCamera";
        auto* c = camera->AddComponent<Camera>();
        c->background = kBackground;
        c->rect = rect;
        return camera;
    }
    // Goes through a real file, so the PNG writing and reading are covered along with the drawing.
    // The ASSERT macros need a function returning void, so the picture is handed over in the image
    // member.
    void Render() {
        std::string path = TempPng(temp, "render");
        std::string error;
        ASSERT_TRUE(RenderToPng(*engine, path, &error)) << error;
        ASSERT_TRUE(LoadPng(path, image, &error)) << error;
        std::filesystem::remove(path);
    }
    // Finds the pixel with the engine's own WorldToScreen, so a check through At fails if the
    // renderer puts things elsewhere than the engine says. The cast drops the fraction, which
    // picks the pixel that contains the point.
    Rgb At(glm::vec2 world) const {
        glm::vec2 p = engine->WorldToScreen({world.x, world.y, 0.0f});
        return Channels(image.At(static_cast<int>(p.x), static_cast<int>(p.y)));
    }
    TempDir temp{"onematch-render"};
    std::unique_ptr<Engine> engine;
    PixelImage image;
};

// A 20 x 10 picture, red on the left and green on the right: 2 x 1 world units at 10
// pixels a unit, so that turning or mirroring it shows.
void RegisterHalves(Engine& engine) {
    // The name is the link to the sprites: whatever draws "gen:halves" relies on this having been
    // called on the same engine.
    engine.GetAssets().RegisterGenerated("gen:halves", 20, 10,
                                         [](int x, int) { return x < 10 ? kRed : kGreen; });
}

// Centres the picture on the given point: at x = -1.1 it covers -2.1 to -0.1, red up to -1.1 and
// green after it.
GameObject* Halves(Engine& engine, const std::string& name, glm::vec2 at, int order = 0) {
    GameObject* o = engine.CreateObject(name);
    o->localPosition = {at, 0.0f};
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite{"gen:halves", {0, 0, 20, 10}, 10};
    sr->sortingOrder = order;
    return o;
}

// One scene holds every kind of drawing, each item set apart from the others so that a single
// probe can judge it. The probes are in world units for canvas items too, which also checks that
// the canvas and the world line up.
TEST_F(RenderTest, DrawsTheWorldAndTheCanvasWhereTheEngineMapsThem) {
    Boot(270, 480, ".");
    RegisterHalves(*engine);
    engine->RegisterScene("Shapes", [](Engine& e) {
        GameObject* camera = e.CreateObject("Main Camera");
        camera->tag = "MainCamera";
        auto* c = camera->AddComponent<Camera>();
        c->background = kBackground;
        // On a screen 270 pixels wide this leaves 27 pixels on each side, x 0..26 and 243..269,
        // and the last two checks read x = 5 and x = 264 there.
        c->rect = ViewportRect{0.1f, 0.0f, 0.8f, 1.0f};  // bars left and right

        Halves(e, "Plain", {-1.1f, 3.5f});
        Halves(e, "Mirrored", {1.1f, 3.5f})->localScale = {-1, 1, 1};
        // A quarter turn counter-clockwise takes the red left half to the bottom and the green
        // right half to the top. The picture then covers only x -0.5..0.5, so the probe at x = 0.8
        // must find background.
        Halves(e, "Turned", {0.0f, 1.0f})->Rotate({0, 0, 90});
        // Drawn by sorting order, not by hierarchy order.
        Halves(e, "Top", {0.0f, -1.5f}, 10)->GetComponent<SpriteRenderer>()->color =
            Color::Rgba8(0, 0, 0);
        // Same place as "Top" but made later: if creation order decided, the probe at x = -0.5
        // would read this one's red half instead of black.
        Halves(e, "Bottom", {0.0f, -1.5f}, 0);
        // A fresh burst: every particle still at its start, in its start colour.
        GameObject* burst = e.CreateObject("Burst");
        burst->localPosition = {1.6f, -1.5f, 0.0f};
        burst->AddComponent<ParticleSystem>();

        GameObject* canvas = ui::Canvas();
        // Turns world units into canvas units, so a panel at -1 * u is probed at world x = -1.
        const float u = Canvas::kUnitsPerWorld;
        ui::Panel(canvas, "Box",
                  {.position = {-1 * u, -3.5f * u},
                   .size = {u, u / 2},
                   .color = Color::Rgba8(255, 0, 0)});
        ui::Panel(canvas, "Disc",
                  {.position = {1 * u, -3.5f * u},
                   .size = {u, u},
                   .color = Color::Rgba8(0, 255, 0),
                   .shape = Image::Shape::Circle});
        GameObject* held =
            ui::Panel(canvas, "Held", {.position = {-1.6f * u, 1 * u}, .size = {u / 2, u / 2}});
        // Set by hand, with no input involved. The probe expects 191 in each channel, which is
        // white at three quarters (255 * 0.75).
        held->AddComponent<Button>()->pressed = true;
        GameObject* hidden =
            ui::Panel(canvas, "Hidden", {.position = {1.6f * u, 1 * u}, .size = {u / 2, u / 2}});
        hidden->SetActive(false);
        GameObject* tinted =
            ui::Panel(canvas, "Shifted", {.position = {0, -4.4f * u}, .size = {u, u / 2}});
        auto* picture = tinted->GetComponent<Image>();
        picture->sprite = Sprite{"gen:halves", {0, 0, 20, 10}, 10};
        picture->SetFloat("_HsvShift", 120);  // red turns green, green turns blue
    });
    engine->LoadSceneNow("Shapes");
    Render();
    ASSERT_EQ(image.width, 270);
    ASSERT_EQ(image.height, 480);

    // Points sit well inside the area they judge, mostly at the centre of a half. The one beside
    // the disc is 0.42 off its centre both ways: inside the rect, whose half side is 0.5, but
    // about 0.59 from the centre and so outside the circle.
    struct Probe {
        const char* what;
        glm::vec2 world;
        Rgb colour;
    } probes[] = {
        {"plain sprite, left half", {-1.6f, 3.5f}, {255, 0, 0}},
        {"plain sprite, right half", {-0.6f, 3.5f}, {0, 255, 0}},
        {"mirrored sprite, left half", {0.6f, 3.5f}, {0, 255, 0}},
        {"mirrored sprite, right half", {1.6f, 3.5f}, {255, 0, 0}},
        {"turned sprite, top", {0.0f, 1.6f}, {0, 255, 0}},
        {"turned sprite, bottom", {0.0f, 0.4f}, {255, 0, 0}},
        {"beside the turned sprite", {0.8f, 1.0f}, {20, 30, 200}},
        {"higher sorting order on top", {-0.5f, -1.5f}, {0, 0, 0}},
        {"particles at their burst", {1.6f, -1.5f}, {255, 230, 90}},
        {"flat box", {-1.0f, -3.5f}, {255, 0, 0}},
        {"disc centre", {1.0f, -3.5f}, {0, 255, 0}},
        {"outside the disc, inside its rect", {1.42f, -3.08f}, {20, 30, 200}},
        {"pressed button darkened", {-1.6f, 1.0f}, {191, 191, 191}},
        {"inactive image not drawn", {1.6f, 1.0f}, {20, 30, 200}},
        {"hue-shifted red", {-0.25f, -4.4f}, {0, 255, 0}},
        {"hue-shifted green", {0.25f, -4.4f}, {0, 0, 255}},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(Near(At(p.world), p.colour)) << p.what;
    // Read by pixel rather than through At, because the bars are a matter of the screen and not of
    // the world.
    EXPECT_TRUE(Near(Channels(image.At(5, 240)), {0, 0, 0})) << "the bar outside the viewport";
    EXPECT_TRUE(Near(Channels(image.At(264, 10)), {0, 0, 0})) << "the bar outside the viewport";
}

TEST_F(RenderTest, RoundedPanelsAreSolidInsideAtAnyPlaceOrScale) {
    Boot(270, 480, ".");  // 4 canvas units a pixel
    MakeCamera();
    GameObject* canvas = ui::Canvas();
    GameObject* panel = ui::Panel(canvas, "Panel",
                                  {.size = {400, 200},
                                   .color = Color::Rgba8(255, 0, 0),
                                   .shape = Image::Shape::RoundRect,
                                   .radius = 40});
    // Offsets and scales that put the cells' shared edges at every sub-pixel phase.
    for (int step = 0; step < 20; ++step) {
        // The second scale makes the panel 103.7 x 51.85 pixels instead of 100 x 50, so its inner
        // edges fall on other fractions of a pixel than the offsets alone would give.
        for (float scale : {1.0f, 1.037f}) {
            float offset = step * 0.05f;  // pixels
            SCOPED_TRACE(testing::Message() << "offset " << offset << " scale " << scale);
            // The offset is in pixels and the position in canvas units, hence the factor 4. The
            // steps run from 0 to 0.95 of a pixel, and a full pixel would only repeat the first
            // phase.
            panel->localPosition = {offset * 4, offset * 4, 0.0f};
            panel->localScale = glm::vec3(scale);
            Render();
            int holes = 0;
            // The inside, clear of the rounded corners: 80 x 40 pixels around the centre.
            for (int y = 220; y < 260; ++y) {
                // Strict on purpose: the panel's red is 255 and the background's is 20, so a seam
                // that lets through just over 2 percent of the background already falls below 250
                // and counts as a hole.
                for (int x = 95; x < 175; ++x)
                    holes += Channels(image.At(x, y)).r < 250;
            }
            EXPECT_EQ(holes, 0);
        }
    }
}

// A masked box shows its children only inside its own rectangle; what follows the box is
// drawn unclipped again.
TEST_F(RenderTest, AMaskedBoxClipsItsChildrenToItsRectangle) {
    Boot(270, 480, ".");  // 4 canvas units a pixel, the canvas centre at pixel 135,240
    MakeCamera();
    GameObject* canvas = ui::Canvas();
    const Color red = Color::Rgba8(255, 0, 0);
    // 100 x 50 pixels around the centre: x 85..185, y 215..265.
    GameObject* box =
        ui::Panel(canvas, "Box", {.size = {400, 200}, .color = Color::Rgba8(0, 0, 0, 0)});
    box->AddComponent<RectMask>();
    // Half inside the box: x 160..260 on screen.
    ui::Panel(box, "Sliding", {.position = {300, 0}, .size = {400, 100}, .color = red});
    // Wholly outside, above the box.
    ui::Panel(box, "Away", {.position = {0, 400}, .size = {200, 100}, .color = red});
    // Placed outside the box and made after it, so it would vanish if the clip rectangle were
    // still in force. Canvas y points up and pixel y down: -400 units is 100 pixels below the
    // centre, at y = 340.
    ui::Panel(canvas, "After", {.position = {0, -400}, .size = {200, 100}, .color = red});
    Render();
    const Rgb background{20, 30, 200};
    EXPECT_TRUE(Near(Channels(image.At(175, 240)), {255, 0, 0})) << "the part inside the box";
    EXPECT_TRUE(Near(Channels(image.At(135, 140)), background)) << "a child outside the box";
    EXPECT_TRUE(Near(Channels(image.At(135, 340)), {255, 0, 0})) << "a sibling after the box";
    int leaked = 0;
    for (int y = 0; y < 480; ++y) {
        // Starts two pixels past the box's right edge at 185, leaving room for rounding there.
        // Unclipped, the sliding child would colour this strip as far as x = 260.
        for (int x = 187; x < 270; ++x)
            leaked += !Near(Channels(image.At(x, y)), background);
    }
    EXPECT_EQ(leaked, 0) << "pixels right of the box";
}

// Half-transparent red over the blue background shows both, whether the shape is plain or
// drawn from a texture, upright or turned. SDL's software renderer blends plain triangles
// whatever the draw blend mode says; that a GPU renderer does too is for the window test
// that compares both backends.
TEST_F(RenderTest, TranslucentShapesBlendOverWhatIsBelow) {
    Boot(270, 480, ".");
    MakeCamera();
    GameObject* canvas = ui::Canvas();
    const float u = Canvas::kUnitsPerWorld;
    const Color halfRed = Color::Rgba8(255, 0, 0, 128);
    struct Case {
        const char* what;
        glm::vec2 world;
        Image::Shape shape;
        float turn;
    } cases[] = {
        {"upright plain box", {-1.0f, 3.0f}, Image::Shape::Rect, 0},
        {"turned plain box", {1.0f, 3.0f}, Image::Shape::Rect, 30},
        {"rounded box", {-1.0f, 0.0f}, Image::Shape::RoundRect, 0},
        {"turned rounded box", {1.0f, 0.0f}, Image::Shape::RoundRect, 30},
        {"disc", {-1.0f, -3.0f}, Image::Shape::Circle, 0},
    };
    // Each shape is probed at its centre, which a turn leaves in place, so upright and turned
    // shapes share one expected colour.
    for (const Case& c : cases) {
        GameObject* o = ui::Panel(canvas, c.what,
                                  {.position = c.world * u,
                                   .size = {u, u},
                                   .color = halfRed,
                                   .shape = c.shape,
                                   .radius = u / 8});
        o->Rotate({0, 0, c.turn});
    }
    Render();
    // An alpha of 128 is 0.502 rather than 0.5, which moves a channel by less than one. The
    // tolerance of 4 covers that, yet is far too tight for opaque red or bare background to pass.
    const Rgb blended{138, 15, 100};  // 255 * 0.5 + 20 * 0.5, 30 * 0.5, 200 * 0.5
    for (const Case& c : cases)
        EXPECT_TRUE(Near(At(c.world), blended, 4)) << c.what;
}

// Keeps one renderer for both sizes, unlike Render, so anything it holds on to from the first
// frame must adapt to the second. The sizes swap width and height, so a stale size shows in both.
TEST_F(RenderTest, FollowsTheScreenSizeBetweenFrames) {
    Boot(90, 160, ".");
    MakeCamera();
    OffscreenRenderer renderer(*engine);
    std::string path = TempPng(temp, "size");
    std::string error;
    for (auto [w, h] : {std::pair{90, 160}, std::pair{160, 90}}) {
        engine->SetScreenSize(w, h);
        ASSERT_TRUE(renderer.RenderToPng(path, &error)) << error;
        ASSERT_TRUE(LoadPng(path, image, &error)) << error;
        EXPECT_EQ(image.width, w);
        EXPECT_EQ(image.height, h);
        EXPECT_TRUE(Near(Channels(image.At(w / 2, h / 2)), {20, 30, 200}));
    }
    std::filesystem::remove(path);
}

// SDL's software rasteriser computes texture coordinates in 32 bits; a turned picture of
// many texels over a large part of a large screen overflowed it and came out as noise.
// (Upright rectangles take another path in SDL and never showed it.)
TEST_F(RenderTest, ALargeTurnedPictureOnALargeScreenKeepsItsPixels) {
    Boot(1620, 2880, ".");
    MakeCamera();
    // Local constants that are constexpr can be read in the lambda below without a capture.
    constexpr uint32_t kBlue = 0xFFFF0000u, kWhite = 0xFFFFFFFFu;
    engine->GetAssets().RegisterGenerated("gen:quarters", 1024, 1024, [](int x, int y) {
        return y < 512 ? (x < 512 ? kRed : kGreen) : (x < 512 ? kBlue : kWhite);
    });
    GameObject* canvas = ui::Canvas();
    GameObject* holder = ui::Panel(canvas, "Picture", {.size = {1400, 2400}});
    auto* picture = holder->GetComponent<Image>();
    picture->sprite = Sprite{"gen:quarters", {0, 0, 1024, 1024}, 100};
    // Lets the square picture stretch over the whole rect. At 1.5 pixels a unit that is 2100 x
    // 3600 pixels, enough to cover the 1620 x 2880 screen even when turned by 3 degrees, so every
    // sample lands on the picture.
    picture->preserveAspect = false;
    constexpr float kTurn = 3.0f;
    holder->Rotate({0, 0, kTurn});
    Render();
    // Indexed by row, then column, with the top row first, matching the generator, where y < 512
    // is the upper half.
    const Rgb expected[2][2] = {{{255, 0, 0}, {0, 255, 0}}, {{0, 0, 255}, {255, 255, 255}}};
    const float turn = glm::radians(kTurn);
    int wrong = 0, seen = 0;
    for (int row = 0; row < 16; ++row) {
        for (int col = 0; col < 16; ++col) {
            // Centres of a 16 x 16 grid over the screen: x runs from 50 to 1569 and y from 90 to
            // 2790.
            int x = 1620 * (2 * col + 1) / 32, y = 2880 * (2 * row + 1) / 32;
            // The point in the picture's own frame, y up, in pixels from its centre.
            float dx = x - 810.0f, dy = 1440.0f - y;
            // Undoes the turn to see which quarter a pixel belongs to. The first sample, (50, 90),
            // has dx = -760 and dy = 1350, which gives lx of about -688 and ly of about 1388:
            // upper left, so red.
            float lx = std::cos(turn) * dx + std::sin(turn) * dy;
            float ly = -std::sin(turn) * dx + std::cos(turn) * dy;
            if (std::abs(lx) < 30 || std::abs(ly) < 30)
                continue;  // on an edge between two quarters
            ++seen;
            wrong += !Near(Channels(image.At(x, y)), expected[ly > 0 ? 0 : 1][lx < 0 ? 0 : 1]);
        }
    }
    // Guards against a pass with hardly anything checked: of the 256 samples only those close to
    // the two dividing lines may be skipped.
    EXPECT_GT(seen, 200);
    EXPECT_EQ(wrong, 0);
}

// On a small screen an atlas-sized picture is kept at half size: a cell named in the
// picture's own pixels must still show that cell.
TEST_F(RenderTest, ACellOfAHalvedAtlasIsTheCellItNames) {
    Boot(540, 960, ".");
    MakeCamera();
    constexpr uint32_t kBlue = 0xFFFF0000u, kWhite = 0xFFFFFFFFu;
    constexpr int kSide = 2048, kHalf = kSide / 2;
    engine->GetAssets().RegisterGenerated("gen:atlas", kSide, kSide, [](int x, int y) {
        return y < kHalf ? (x < kHalf ? kRed : kGreen) : (x < kHalf ? kBlue : kWhite);
    });
    GameObject* canvas = ui::Canvas();
    GameObject* holder = ui::Panel(canvas, "Cell", {.size = {800, 800}});
    auto* picture = holder->GetComponent<Image>();
    // If the kept picture is 1024 wide, this cell starts at 512 in it. Using the 1024 given here
    // unscaled would start at its right edge and miss the green.
    picture->sprite = Sprite{"gen:atlas", {kHalf, 0, kHalf, kHalf}, 100};  // the green one
    Render();
    // The cell is 400 x 400 pixels on the screen and the samples lie at most 40 from its centre,
    // so smoothing at the cell's border cannot reach them.
    for (float fx : {0.3f, 0.5f, 0.7f}) {
        for (float fy : {0.3f, 0.5f, 0.7f}) {
            int x = static_cast<int>(270 + (fx - 0.5f) * 200),
                y = static_cast<int>(480 + (fy - 0.5f) * 200);
            EXPECT_TRUE(Near(Channels(image.At(x, y)), {0, 255, 0})) << x << "," << y;
        }
    }
}

#ifdef ONEMATCH_TEST_ASSETS
// Text needs the fonts of the built asset folder.
class TextRenderTest : public RenderTest {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::string(ONEMATCH_TEST_ASSETS) + "/fonts/DejaVuSans.ttf")) {
            // Skipping in SetUp also keeps the test body from running, which matters because the
            // engine has not been created at this point.
            GTEST_SKIP() << "no fonts in " << ONEMATCH_TEST_ASSETS;
        }
        Boot(540, 960, ONEMATCH_TEST_ASSETS);
    }
    // The box around every pixel brighter than the background.
    struct Ink {
        // Starts inside out, so the first inked pixel sets all four sides through min and max.
        // With no ink, right stays at -1, which is what Any looks at. The sides are inclusive
        // pixel positions.
        int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
        Rgb brightest{0, 0, 0};
        bool Any() const { return right >= 0; }
    };
    Ink InkOf() const {
        Ink ink;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                Rgb c = Channels(image.At(x, y));
                // The sum of the three channels has to reach 60, which leaves out the faintest
                // edge pixels. It measures against black, so it suits only scenes like the one
                // Label builds.
                if (c.r + c.g + c.b < 60)
                    continue;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
                // Only a strictly greater sum replaces the brightest, so among equals the first in
                // reading order stays. The brightest pixel stands for the text's own colour, as
                // edge pixels are mixed with the black behind them.
                if (c.r + c.g + c.b > ink.brightest.r + ink.brightest.g + ink.brightest.b) {
                    ink.brightest = c;
                }
            }
        }
        return ink;
    }
    // Registers and loads the scene at every call, so a test that loops calls it once per pass.
    // The returned label can still be changed before Render. Sizes are in canvas units, two to a
    // pixel on this screen, so the default font size of 80 is 40 pixels.
    Text* Label(const std::string& text, glm::vec2 size, Text::Align align, float fontSize = 80) {
        engine->RegisterScene("Text", [](Engine& e) {
            GameObject* camera = e.CreateObject("Main Camera");
            camera->tag = "MainCamera";
            camera->AddComponent<Camera>()->background = Color::Rgba8(0, 0, 0);
            ui::Canvas();
        });
        engine->LoadSceneNow("Text");
        return ui::Label(engine->Find("Canvas"), "Label",
                         {.size = size, .text = text, .fontSize = fontSize, .align = align});
    }
};

TEST_F(TextRenderTest, AlignsInsideItsRectAndCentresVertically) {
    // An 800 x 200 box at the centre is 400 x 100 pixels from (70, 430); 80 units are 40 px.
    // Where the ink must be: its left edge, its middle or its right edge.
    struct Case {
        Text::Align align;
        double expected;
    } cases[] = {{Text::Align::Left, 70}, {Text::Align::Center, 270}, {Text::Align::Right, 470}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        Label("Hello", {800, 200}, c.align);
        Render();
        Ink ink = InkOf();
        ASSERT_TRUE(ink.Any());
        // Each alignment is judged by the side it fixes, because the width of the word depends on
        // the font. The 6 pixels allowed take in the gap a glyph may leave beside its ink.
        double measured = c.align == Text::Align::Left    ? ink.left
                          : c.align == Text::Align::Right ? ink.right
                                                          : (ink.left + ink.right) / 2.0;
        EXPECT_NEAR(measured, c.expected, 6);
        EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 480, 8);
        EXPECT_GT(ink.bottom - ink.top, 20) << "40 px text";
        EXPECT_LT(ink.bottom - ink.top, 50);
    }
}

// A light text with an outline reads on white: a dark rim shows around its letters, and only
// with the outline.
TEST_F(TextRenderTest, AnOutlineDrawsADarkRimThatReadsOnWhite) {
    for (bool outline : {false, true}) {
        SCOPED_TRACE(outline);
        Text* label = Label("COMBO", {800, 200}, Text::Align::Center, 120);
        GameObject* paper =
            ui::Panel(engine->Find("Canvas"), "Paper",
                      {.size = ui::kCanvasSize, .color = Color::Rgba8(255, 255, 255)});
        // The paper is made after the label and would cover it as a later sibling. As a child of
        // the paper, the label is drawn on top of it.
        label->gameObject->SetParent(paper, false);
        label->color = Color::Rgba8(255, 255, 255);
        label->outline = outline;
        Render();
        int dark = 0;
        // The label's 400 x 100 pixel box starting at (70, 430), with a margin for a rim that
        // reaches past it.
        for (int y = 400; y < 560; ++y) {
            for (int x = 60; x < 480; ++x) {
                Rgb c = Channels(image.At(x, y));
                // White sums to 765, so below 300 is clearly dark. White letters on white paper
                // give none, which leaves the outline as the only source.
                dark += c.r + c.g + c.b < 300;
            }
        }
        if (outline) {
            EXPECT_GT(dark, 500);
        } else {
            EXPECT_EQ(dark, 0);
        }
    }
}

TEST_F(TextRenderTest, WrapsToTheRectWidth) {
    // The box is 400 pixels high, so the height leaves room for the lines and only the width
    // forces the breaks.
    Label("one two three four five six", {300, 800}, Text::Align::Center);
    Render();
    Ink ink = InkOf();
    ASSERT_TRUE(ink.Any());
    EXPECT_LE(ink.right - ink.left, 150) << "300 units are 150 px";
    EXPECT_GT(ink.bottom - ink.top, 100) << "several lines of 40 px";
}

TEST_F(TextRenderTest, TakesColourAndAlphaFromTheLabelAndItsRichText) {
    Text* label = Label("<color=#00FF00>go</color>", {800, 200}, Text::Align::Center);
    label->richText = true;
    Render();
    // Wider tolerance than elsewhere, since thin strokes may not have a single fully covered
    // pixel.
    EXPECT_TRUE(Near(InkOf().brightest, {0, 255, 0}, 40));

    // Reuses the label that has already been drawn, so the second Render must pick up the new text
    // and colour. Half alpha over black gives a red of 128, still above the ink threshold of 60.
    label->richText = false;
    label->text = "go";
    label->color = Color::Rgba8(255, 0, 0, 128);
    Render();
    EXPECT_TRUE(Near(InkOf().brightest, {128, 0, 0}, 20)) << "half alpha over black";
}
#endif

}  // namespace
}  // namespace om
