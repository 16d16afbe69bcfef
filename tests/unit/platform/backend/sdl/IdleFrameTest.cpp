// The window sleeps while nothing moves: the engine says how long its picture stays as it
// is, the frame renderer tells a frame that would draw the same picture from one that
// would not, and a hue-turned picture keeps one texture whatever its turn.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/backend/sdl/FrameRenderer.h"
#include "platform/backend/sdl/HueCycle.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "unit/platform/EngineFixture.h"

namespace om {
namespace {

using testing::kFrame;
using testing::MakeEngine;
using testing::StepFrames;

// Checks when the window may sleep. One fixture steps an engine by hand and reads QuietFor(),
// which is 0 while something goes on, a number of seconds while a timed sequence waits, and
// infinity when nothing is due. A second one draws into a surface in memory: it steps the engine,
// lets Prepare say whether the picture differs, and submits only then, so each answer is judged
// against what was drawn before. It also counts painter calls to see when textures are dropped
// across scene changes. The last test holds HueCycle against a per-pixel formula.
constexpr double kNever = std::numeric_limits<double>::infinity();

class Sleeper : public Component {
  public:
    int woke = 0;
    double wokeAt = -1;
    Routine Nap(double seconds) {
        co_await WaitSeconds{seconds};
        ++woke;
        wokeAt = Engine::Get().Time();
    }
    // Has no end, so once started it keeps the engine busy until the engine itself is replaced.
    Routine EveryFrame() {
        for (;;)
            co_await NextFrame{};
    }
};

// Reports whatever its flag says, so a test can bring it to rest while it stays attached.
class Mover : public Component {
  public:
    bool Animating() const override { return bMoving; }
    bool bMoving = true;
};

class QuietTest : public ::testing::Test {
  protected:
    // Also called by hand between cases. It replaces the engine, so object and sleeper must be set
    // again: they came from the old one.
    void SetUp() override {
        engine = MakeEngine();
        object = engine->CreateObject("Thing");
        sleeper = object->AddComponent<Sleeper>();
        StepFrames(*engine, 2);  // past the started steps
    }
    std::unique_ptr<Engine> engine;
    GameObject* object = nullptr;
    Sleeper* sleeper = nullptr;
};

TEST_F(QuietTest, NothingComingIsQuietForEverAndAnythingThatMovesIsNot) {
    EXPECT_EQ(engine->QuietFor(), kNever);

    struct Case {
        const char* what;
        std::function<void(Engine&, GameObject*)> make;
        bool bLasts;  // still busy after the frame that took it in
    };
    const Case busy[] = {
        {"a tween", [](Engine&, GameObject* o) { tween::Scale(o, 2, 1.0f); }, true},
        {"a sequence waiting a frame",
         [](Engine&, GameObject* o) {
             auto* s = o->GetComponent<Sleeper>();
             s->StartCoroutine("Frames", s->EveryFrame());
         },
         true},
        {"an animating component",
         [](Engine& e, GameObject* o) {
             o->AddComponent<Mover>();
             // The frame is run here, so the first check already sees the component after a step.
             e.Step(kFrame);
         },
         true},
        {"a live particle burst",
         [](Engine& e, GameObject*) {
             e.CreateObject("Burst")->AddComponent<ParticleSystem>();
             e.Step(kFrame);
         },
         true},
        {"a touch put down",
         [](Engine& e, GameObject*) {
             // No release follows, so the touch is still down after the frame and keeps the engine
             // busy.
             e.QueueInput(InputEvent{InputEvent::Type::Down, 3, {10, 10}, true, false});
         },
         true},
        {"a posted job", [](Engine& e, GameObject*) { e.Post([] {}); }, false},
        {"a scene load", [](Engine& e, GameObject*) { e.LoadScene("Next"); }, false},
    };
    engine->RegisterScene("Next", [](Engine&) {});
    for (const Case& c : busy) {
        SCOPED_TRACE(c.what);
        c.make(*engine, object);
        EXPECT_EQ(engine->QuietFor(), 0) << "before its frame";
        engine->Step(kFrame);
        // For the two short-lived cases nothing is claimed after the frame; the check is skipped,
        // not reversed.
        if (c.bLasts) {
            EXPECT_EQ(engine->QuietFor(), 0) << "while it goes on";
        }
        // Throws away what the case started, or it would keep the next one busy too. The new
        // engine knows no scenes, so "Next" is registered again.
        SetUp();
        engine->RegisterScene("Next", [](Engine&) {});
    }
}

// Either of the two alone would hold QuietFor at 0, so the final infinity needs both to have
// stopped. The twelve frames together must outlast the 0.1 second tween.
TEST_F(QuietTest, AStoppedMoverAndAFinishedTweenLetItRest) {
    auto* mover = object->AddComponent<Mover>();
    tween::Scale(object, 2, 0.1f);
    StepFrames(*engine, 2);
    EXPECT_EQ(engine->QuietFor(), 0);
    mover->bMoving = false;
    StepFrames(*engine, 10);
    EXPECT_EQ(engine->QuietFor(), kNever);
}

TEST_F(QuietTest, ATimedSequenceIsDueAtItsWakeUpInRealTime) {
    sleeper->StartCoroutine("Nap", sleeper->Nap(2.0));
    EXPECT_NEAR(engine->QuietFor(), 2.0, 1e-9);
    engine->Step(0.5);
    // The wait left is 2.0 - 0.5 = 1.5 game seconds. At half speed that is 1.5 / 0.5 = 3.0 real
    // seconds.
    EXPECT_NEAR(engine->QuietFor(), 1.5, 1e-9);
    engine->SetTimeScale(0.5);  // game time runs at half speed: twice the real wait
    EXPECT_NEAR(engine->QuietFor(), 3.0, 1e-9);
    engine->SetTimeScale(0);  // paused: nothing is ever due
    EXPECT_EQ(engine->QuietFor(), kNever);
    // A sequence of an inactive object does not keep the window awake.
    engine->SetTimeScale(1);
    object->SetActive(false);
    // The time scale is back at 1 with 1.5 seconds still to wait, so only the inactive object can
    // explain the infinity.
    EXPECT_EQ(engine->QuietFor(), kNever);
}

// The window sleeps for exactly what the engine said, then runs one frame of that length:
// the sequence fires in that frame, on time, and not a frame before.
TEST_F(QuietTest, ASequenceDueInTwoSecondsFiresOnTimeAfterOneLongSleep) {
    // The clock has already moved during SetUp, so the wake-up is measured from here and not from
    // zero.
    const double start = engine->Time();
    sleeper->StartCoroutine("Nap", sleeper->Nap(2.0));
    double quiet = engine->QuietFor();
    engine->Step(quiet - 0.001);
    EXPECT_EQ(sleeper->woke, 0) << "a millisecond early";
    // Asks again for the remaining millisecond or so. If the answer fell short of the wake-up, the
    // sequence would not fire in this step.
    engine->Step(engine->QuietFor());
    EXPECT_EQ(sleeper->woke, 1);
    EXPECT_NEAR(sleeper->wokeAt - start, 2.0, 1e-6);
    EXPECT_EQ(engine->QuietFor(), kNever);
}

// A frame renderer on a software renderer in memory.
class PrepareTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = MakeEngine(7, ONEMATCH_TEST_ASSETS);  // the assets for the font
        engine->SetScreenSize(108, 192);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        // The renderer draws into the surface but does not own it, so both have to be freed.
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        frame = std::make_unique<FrameRenderer>(renderer, engine->GetAssets());
        GameObject* camera = engine->CreateObject("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>();
        // The three colour bytes differ, so a hue turn has something to change; a grey would look
        // the same at any angle.
        engine->GetAssets().RegisterGenerated("gen:dot", 4, 4,
                                              [](int, int) { return 0xFF2040E0u; });
        canvas = ui::Canvas();
        box = ui::Panel(canvas, "Box", {.position = {0, 0}, .size = {200, 200}});
        logo = ui::Panel(canvas, "Logo", {.position = {0, 400}, .size = {200, 200}})
                   ->GetComponent<Image>();
        logo->sprite = Sprite{"gen:dot", {0, 0, 4, 4}, 100};
        label = ui::Label(canvas, "Label", {.size = {600, 100}, .text = "12"});
        engine->Step(kFrame);
    }
    // Goes in reverse order of creation: the frame renderer uses the SDL renderer, which uses the
    // surface. The null checks matter because a failed ASSERT in SetUp leaves early and TearDown
    // still runs.
    void TearDown() override {
        frame.reset();
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (surface)
            SDL_FreeSurface(surface);
    }
    // Prepares a frame and shows it when it differs; says whether it did.
    bool Frame() {
        engine->Step(kFrame);
        bool changed = frame->Prepare(*engine);
        if (changed)
            frame->Submit();
        return changed;
    }
    std::unique_ptr<Engine> engine;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<FrameRenderer> frame;
    GameObject* canvas = nullptr;
    GameObject* box = nullptr;
    Image* logo = nullptr;
    Text* label = nullptr;
};

TEST_F(PrepareTest, AFrameThatDrawsTheSamePictureIsNotDrawnAgain) {
    EXPECT_TRUE(Frame()) << "the first frame";
    EXPECT_FALSE(Frame());
    EXPECT_FALSE(Frame());

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases share one scene and build on each other. The further hue turn tests 120 to 130
    // only because the case before left the logo at 120, and the box is hidden after the cases
    // that need it visible.
    const Case changes[] = {
        {"a move", [&] { box->localPosition.x += 5; }},
        {"a colour", [&] { box->GetComponent<Image>()->color.a = 0.5f; }},
        {"a label", [&] { label->text = "13"; }},
        {"a hue turn", [&] { logo->SetFloat("_HsvShift", 120); }},
        // The turned picture is one texture whose pixels change: the turn itself counts.
        {"a further hue turn", [&] { logo->SetFloat("_HsvShift", 130); }},
        {"a hidden object", [&] { box->SetActive(false); }},
        {"a camera colour", [&] { engine->MainCamera()->background = Color::Rgba8(1, 2, 3); }},
    };
    for (const Case& c : changes) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_TRUE(Frame());
        EXPECT_FALSE(Frame()) << "once drawn, it rests again";
    }
    // Nothing in the scene has changed since the last frame, which was not drawn, so only Forget
    // can make the next one count as new.
    frame->Forget();
    EXPECT_TRUE(Frame()) << "a window that lost its picture draws again";
}

// The pictures of a scene that is gone are let go once the new scene has drawn a few
// frames; those the new scene draws too are kept.
int paintedA = 0;
int paintedB = 0;

TEST_F(PrepareTest, TheScenesBeforePicturesAreLetGoOnceTheNewOneHasSettled) {
    paintedA = paintedB = 0;
    Assets& assets = engine->GetAssets();
    // Called once per pixel, so painting this 4 by 4 texture once adds 16 to the counter.
    assets.RegisterGenerated("gen:a", 4, 4, [](int, int) {
        ++paintedA;
        return 0xFF2040E0u;
    });
    assets.RegisterGenerated("gen:b", 4, 4, [](int, int) {
        ++paintedB;
        return 0xFFE04020u;
    });
    auto scene = [](bool withA) {
        // Captures withA by value, since the scene is built long after the outer call has
        // returned.
        return [withA](Engine& e) {
            GameObject* camera = e.CreateObject("Main Camera");
            camera->tag = "MainCamera";
            camera->AddComponent<Camera>();
            GameObject* root = ui::Canvas();
            for (const char* texture : {"gen:a", "gen:b"}) {
                // Index 4 is the letter after "gen:".
                if (texture[4] == 'a' && !withA)
                    continue;
                ui::Panel(root, texture, {.size = {100, 100}})->GetComponent<Image>()->sprite =
                    Sprite{texture, {0, 0, 4, 4}, 100};
            }
        };
    };
    engine->RegisterScene("Both", scene(true));
    engine->RegisterScene("OnlyB", scene(false));
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    };
    struct Case {
        const char* what;
        int framesInOnlyB;
        int paintedAgainA;  // pixels of gen:a worked out again on coming back
    } cases[] = {
        {"back before the new scene settled", FrameRenderer::kSettleFrames - 1, 0},
        {"back after it settled", FrameRenderer::kSettleFrames, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine->LoadSceneNow("Both");
        // Lets "Both" settle, so both textures are painted before the counts are noted and the
        // second case does not depend on how the first ended.
        frames(FrameRenderer::kSettleFrames);
        const int a = paintedA, b = paintedB;
        engine->LoadSceneNow("OnlyB");
        frames(c.framesInOnlyB);
        engine->LoadSceneNow("Both");
        frames(1);
        // One frame short of settling, gen:a is still there and 0 pixels are painted; at
        // kSettleFrames it has been dropped and all 16 are painted again.
        EXPECT_EQ(paintedA - a, c.paintedAgainA);
        EXPECT_EQ(paintedB, b) << "a picture both scenes draw is kept";
    }
}

// The plain HSV turn the game has always used, per pixel, as the reference.
uint32_t TurnedByFormula(uint32_t word, float degrees) {
    // Red sits in the lowest byte, then green, blue and, on top, alpha.
    float r = (word & 0xFF) / 255.0f, g = ((word >> 8) & 0xFF) / 255.0f,
          b = ((word >> 16) & 0xFF) / 255.0f;
    float maxc = std::max({r, g, b}), minc = std::min({r, g, b}), chroma = maxc - minc;
    // A grey has no hue, and going on would divide by a chroma of zero.
    if ((word >> 24) == 0 || chroma <= 0)
        return word;
    float h = maxc == r ? std::fmod((g - b) / chroma, 6.0f)
                        : (maxc == g ? (b - r) / chroma + 2 : (r - g) / chroma + 4);
    h = std::fmod(h * 60.0f + degrees, 360.0f);
    // fmod keeps the sign of its input: red turned by -30 gives -30, which becomes 330.
    if (h < 0)
        h += 360.0f;
    float hp = h / 60.0f, second = chroma * (1 - std::fabs(std::fmod(hp, 2.0f) - 1));
    float out[6][3] = {{chroma, second, 0}, {second, chroma, 0}, {0, chroma, second},
                       {0, second, chroma}, {second, 0, chroma}, {chroma, 0, second}};
    // Each row covers 60 degrees. Red turned by 120 has hp = 2 and second = 0, so row 2 gives pure
    // green. The remainder catches a tiny negative hue that rounds up to exactly 360, where hp
    // would be 6.
    float* c = out[static_cast<int>(hp) % 6];
    auto to8 = [&](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v + minc, 0.0f, 1.0f) * 255));
    };
    return (word & 0xFF000000u) | (to8(c[2]) << 16) | (to8(c[1]) << 8) | to8(c[0]);
}

TEST(HueCycleTest, TurnsLikeTheHsvFormulaAndKeepsGreysAndClearPixels) {
    std::vector<uint32_t> pixels = {0xFF0000FFu,  // red
                                    0xFF00FF00u,  // green
                                    0x80808080u,  // grey, half clear
                                    0x00FF00FFu,  // fully clear magenta
                                    0xFF3366CCu, 0xC01080F0u, 0xFFFEFF01u, 0xFF7F7F80u};
    const int width = 4, height = 2;
    HueCycle cycle(pixels.data(), width, height, width * 4);
    std::vector<uint32_t> out(pixels.size());
    // Covers no turn, a backward turn and two full turns, so the wrap is tested at both ends.
    for (float degrees : {0.0f, 10.0f, 120.0f, 240.0f, 350.0f, -30.0f, 720.0f}) {
        SCOPED_TRACE(degrees);
        cycle.Turn(degrees, out.data(), width * 4);
        for (size_t i = 0; i < pixels.size(); ++i) {
            uint32_t want = TurnedByFormula(pixels[i], degrees);
            for (int shift : {0, 8, 16, 24}) {
                // Held as signed ints, because an unsigned difference below zero would wrap to a
                // huge number.
                int got = (out[i] >> shift) & 0xFF, expected = (want >> shift) & 0xFF;
                EXPECT_LE(std::abs(got - expected), 1)
                    << "pixel " << i << " channel at bit " << shift;
            }
        }
    }
    cycle.Turn(120, out.data(), width * 4);
    // These three are compared exactly, where the loop above allows each channel to be off by one.
    // The clear pixel must keep its colour bits too, though they cannot be seen.
    EXPECT_EQ(out[0], 0xFF00FF00u) << "red turned a third of the way is green";
    EXPECT_EQ(out[2], pixels[2]);
    EXPECT_EQ(out[3], pixels[3]);
}

}  // namespace
}  // namespace om
