// The tween system: every curve against its formula, the default curve, loops and yoyo,
// the position shake, and how tweens end with their target and their owner.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/motion/Tween.h"
#include "platform/scene/Ref.h"
#include "unit/platform/EngineFixture.h"

namespace om {
namespace {

using testing::MakeEngine;
using testing::StepFrames;

constexpr double kPi = std::numbers::pi;

// The standard curves, written out here on their own so that a slip in the engine's table
// shows against them.
double BounceOut(double t) {
    // Four arcs of one parabola, with breaks at about 0.364, 0.727 and 0.909. The value is 1 at
    // the breaks, and the low points between them rise from 0.75 to 0.9375 and 0.984375. At t =
    // 0.5 the second arc gives 7.5625 * (0.5 - 0.5454)² + 0.75 = 0.765625.
    const double n = 7.5625, d = 2.75;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d)
        return n * (t - 1.5 / d) * (t - 1.5 / d) + 0.75;
    if (t < 2.5 / d)
        return n * (t - 2.25 / d) * (t - 2.25 / d) + 0.9375;
    return n * (t - 2.625 / d) * (t - 2.625 / d) + 0.984375;
}

struct Curve {
    Ease ease;
    const char* name;
    std::function<double(double)> formula;
};

// The list is built on the first call and lives until the program ends. The lambdas that use the
// constants below capture them by value, because those locals are gone once that first call
// returns.
const std::vector<Curve>& Curves() {
    // c3 is c1 + 1 so that InBack ends at exactly 1: at t = 1 it is c3 - c1. c4 and c5 turn t into
    // an angle for the elastic curves; with the factors 10 and 20 there, one swing takes 0.3 and
    // 0.225 of the duration.
    const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1, c4 = 2 * kPi / 3;
    const double c5 = 2 * kPi / 4.5;
    static const std::vector<Curve> curves = {
        {Ease::Linear, "Linear", [](double t) { return t; }},
        {Ease::InSine, "InSine", [](double t) { return 1 - std::cos(t * kPi / 2); }},
        {Ease::OutSine, "OutSine", [](double t) { return std::sin(t * kPi / 2); }},
        {Ease::InOutSine, "InOutSine", [](double t) { return -(std::cos(kPi * t) - 1) / 2; }},
        {Ease::InQuad, "InQuad", [](double t) { return t * t; }},
        {Ease::OutQuad, "OutQuad", [](double t) { return 1 - (1 - t) * (1 - t); }},
        {Ease::InOutQuad, "InOutQuad",
         [](double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }},
        {Ease::InCubic, "InCubic", [](double t) { return t * t * t; }},
        {Ease::OutCubic, "OutCubic", [](double t) { return 1 - std::pow(1 - t, 3); }},
        {Ease::InOutCubic, "InOutCubic",
         [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }},
        {Ease::InQuart, "InQuart", [](double t) { return std::pow(t, 4); }},
        {Ease::OutQuart, "OutQuart", [](double t) { return 1 - std::pow(1 - t, 4); }},
        {Ease::InOutQuart, "InOutQuart",
         [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2; }},
        {Ease::InQuint, "InQuint", [](double t) { return std::pow(t, 5); }},
        {Ease::OutQuint, "OutQuint", [](double t) { return 1 - std::pow(1 - t, 5); }},
        {Ease::InOutQuint, "InOutQuint",
         [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2; }},
        {Ease::InExpo, "InExpo", [](double t) { return std::pow(2, 10 * t - 10); }},
        {Ease::OutExpo, "OutExpo", [](double t) { return 1 - std::pow(2, -10 * t); }},
        {Ease::InOutExpo, "InOutExpo",
         [](double t) {
             // Both halves give 0.5 at the middle, since the power there is 2 to the 0: 1 / 2 on
             // the left and (2 - 1) / 2 on the right.
             return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
         }},
        {Ease::InCirc, "InCirc", [](double t) { return 1 - std::sqrt(1 - t * t); }},
        {Ease::OutCirc, "OutCirc", [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
        {Ease::InOutCirc, "InOutCirc",
         [](double t) {
             // The halves can't be swapped or merged: past t = 0.5 the term 1 - 4t² is below zero
             // and its square root is not a number.
             return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
         }},
        {Ease::InBack, "InBack", [=](double t) { return c3 * t * t * t - c1 * t * t; }},
        {Ease::OutBack, "OutBack",
         [=](double t) { return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2); }},
        {Ease::InOutBack, "InOutBack",
         [=](double t) {
             // This curve leaves the range from 0 to 1 on purpose of its shape. At t = 0.25 it is
             // 0.25 * (3.5949 * 0.5 - 2.5949) / 2, about -0.1.
             return t < 0.5 ? (std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
         }},
        {Ease::InElastic, "InElastic",
         [=](double t) { return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * c4); }},
        {Ease::OutElastic, "OutElastic",
         [=](double t) { return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * c4) + 1; }},
        {Ease::InOutElastic, "InOutElastic",
         [=](double t) {
             // The offset 11.125 makes the halves meet: at t = 0.5 the angle is -1.125 * c5, a
             // quarter turn back, so the sine is -1 and both sides give 0.5.
             return t < 0.5 ? -std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5) / 2
                            : std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c5) / 2 + 1;
         }},
        {Ease::InBounce, "InBounce", [](double t) { return 1 - BounceOut(1 - t); }},
        {Ease::OutBounce, "OutBounce", [](double t) { return BounceOut(t); }},
        {Ease::InOutBounce, "InOutBounce",
         [](double t) {
             // The first half is the bounce mirrored and shrunk to half size, the second the plain
             // bounce on top of it. At t = 0.25 this gives (1 - 0.765625) / 2, about 0.117.
             return t < 0.5 ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2;
         }},
    };
    return curves;
}

TEST(Easing, EveryCurveFollowsItsFormulaAndAnswersToItsName) {
    // The check takes InOutBounce for the last value of the enum, counted from 0. A new curve has
    // to stand before it, or the count will not notice that the list lacks it.
    ASSERT_EQ(Curves().size(), static_cast<size_t>(Ease::InOutBounce) + 1) << "a curve untested";
    for (const Curve& c : Curves()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EaseFromName(c.name), c.ease);
        // The samples lie on both sides of the middle and leave out the two ends, where the plain
        // exponential formulas miss slightly: InExpo at 0 gives 2 to the -10, about 0.001, instead
        // of 0.
        for (double t : {0.1, 0.25, 0.4, 0.5, 0.6, 0.8, 0.95})
            EXPECT_NEAR(Evaluate(c.ease, static_cast<float>(t)), c.formula(t), 1e-5) << "at " << t;
    }
}

class TweenTest : public ::testing::Test {
  protected:
    // The empty scene is loaded at once, before a test makes its objects, so no scene change is
    // pending when they are created.
    void SetUp() override {
        engine = MakeEngine();
        engine->RegisterScene("Empty", [](Engine&) {});
        engine->LoadSceneNow("Empty");
    }
    // Runs whole frames until t seconds of tween time have passed since the last call.
    void Advance(double seconds) {
        // Rounds to the nearest whole frame: 0.25 seconds are 15 frames and 0.75 are 45. Times
        // that are no multiple of a sixtieth come out slightly longer or shorter.
        StepFrames(*engine, static_cast<int>(std::lround(seconds * 60)));
    }
    std::unique_ptr<Engine> engine;
};

TEST_F(TweenTest, ATweenWithoutACurveEasesOutQuadratically) {
    GameObject* o = engine->CreateObject("mover");
    tween::MoveX(o, 4.0f, 1.0f);
    Advance(0.5);
    // A linear tween would stand at 2 here, while the default curve stands at 4 * (1 - 0.5²) = 3.
    EXPECT_NEAR(o->localPosition.x, 4.0 * 0.75, 1e-4) << "OutQuad at one half is 0.75";
    tween::MoveX(engine->CreateObject("straight"), 4.0f, 1.0f).SetEase(Ease::Linear);
    Advance(0.25);
    // A quarter of the way to 4 is 1. Had SetEase been ignored, the default curve would give 4 *
    // (1 - 0.75²) = 1.75.
    EXPECT_NEAR(engine->Find("straight")->localPosition.x, 1.0, 1e-4);
}

TEST_F(TweenTest, LoopsRunForwardsAndYoyoTurnsEveryOtherLoop) {
    struct Case {
        const char* what;
        int loops;
        // With yoyo set, the second loop runs from 4 back to 0, so a quarter into it the mover is
        // at 3. Without it, loops start again at 0 and a quarter in is 1.
        bool yoyo;
        // Where the mover stands a quarter into each loop, and after the last.
        std::vector<double> quarters;
        double end;
    } cases[] = {
        {"plain loops start over", 3, false, {1, 1, 1}, 4},
        {"yoyo goes there and back", 3, true, {1, 3, 1}, 4},
        {"an even yoyo ends at home", 2, true, {1, 3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* o = engine->CreateObject(c.what);
        tween::MoveX(o, 4.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.yoyo);
        for (size_t loop = 0; loop < c.quarters.size(); ++loop) {
            Advance(0.25);
            EXPECT_NEAR(o->localPosition.x, c.quarters[loop], 1e-3) << "loop " << loop;
            // Together with the quarter above this makes one full loop of a second, so the next
            // round starts at a loop border.
            Advance(0.75);
        }
        // Half a second past the last loop leaves room for rounding in the clock, so the tween has
        // surely ended and left the engine's list.
        Advance(0.5);
        EXPECT_NEAR(o->localPosition.x, c.end, 1e-4);
        EXPECT_EQ(engine->Tweens().Count(), 0u);
        engine->Destroy(o);
    }
}

TEST_F(TweenTest, AnEndlessYoyoKeepsTurning) {
    GameObject* o = engine->CreateObject("pulse");
    // A loop count of -1 means no end. The yoyo argument is left out here, and the expected values
    // show that the scale turns back without it.
    tween::Scale(o, 2.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1);
    for (int half = 0; half < 6; ++half) {
        Advance(0.5);
        // The checks fall on the turning points: 2 after an odd number of half seconds, and the
        // starting scale 1 after an even number.
        EXPECT_NEAR(o->localScale.x, half % 2 == 0 ? 2.0 : 1.0, 1e-4) << "after " << half + 1;
    }
    EXPECT_EQ(engine->Tweens().Count(), 1u);
}

// The largest distance from home over the frames of [from, to) seconds of a shake.
struct ShakeSpan {
    double first = 0;  // the first fifth of the shake
    double last = 0;   // its last fifth
};

// Runs the same shake of one second and strength 0.5 twice, and compares the largest distance from
// home early on with the largest near the end.
TEST_F(TweenTest, AShakeFadesOutOnlyWhenAsked) {
    for (bool fadeOut : {false, true}) {
        SCOPED_TRACE(fadeOut ? "fading" : "steady");
        GameObject* o = engine->CreateObject(fadeOut ? "fading" : "steady");
        o->localPosition = {1, 2, 0};
        tween::ShakePosition(o, 1.0f, 0.5f, 20, 90, false, fadeOut);
        ShakeSpan span;
        for (int frame = 1; frame <= 60; ++frame) {
            StepFrames(*engine, 1);
            const double away = glm::length(o->localPosition - glm::vec3(1, 2, 0));
            EXPECT_LE(away, 0.5 + 1e-4) << "frame " << frame;
            // Twelve of the 60 frames are a fifth of the shake. The last fifth leaves out frame
            // 60, because the tween may end there and put the object back home.
            if (frame <= 12)
                span.first = std::max(span.first, away);
            if (frame > 48 && frame < 60)
                span.last = std::max(span.last, away);
        }
        // A floor for the early swing, so that the comparisons below are not made against a shake
        // that hardly moves. With 0.5 at first, a fading shake must stay under 0.25 at the end and
        // a steady one must pass 0.4.
        EXPECT_GT(span.first, 0.35);
        if (fadeOut) {
            EXPECT_LT(span.last, 0.5 * span.first);
        } else {
            EXPECT_GT(span.last, 0.8 * span.first);
        }
        StepFrames(*engine, 1);  // the frame clock adds up a hair short of the second
        EXPECT_EQ(engine->Tweens().Count(), 0u);
        // The comparison is exact: the end puts the starting position back rather than stopping
        // somewhere near it.
        EXPECT_EQ(o->localPosition, glm::vec3(1, 2, 0)) << "a shake ends where it began";
    }
}

TEST_F(TweenTest, TweensEndWithTheirTargetOrOwnerAndKillingOneTargetSparesTheRest) {
    struct Case {
        const char* what;
        // Runs halfway through the tween. The target and the owner are separate objects, so a case
        // can end one and leave the other alone.
        std::function<void(Engine&, GameObject* target, GameObject* owner)> act;
        bool bKeepsRunning;
    } cases[] = {
        {"nothing happens", [](Engine&, GameObject*, GameObject*) {}, true},
        {"its target is killed",
         [](Engine& e, GameObject* target, GameObject*) { e.Tweens().Kill(target); }, false},
        {"another target is killed",
         [](Engine& e, GameObject*, GameObject*) { e.Tweens().Kill(e.Find("bystander")); }, true},
        {"its target is destroyed",
         [](Engine& e, GameObject* target, GameObject*) { e.Destroy(target); }, false},
        {"its owner is destroyed",
         [](Engine& e, GameObject*, GameObject* owner) { e.Destroy(owner); }, false},
        {"everything is killed", [](Engine& e, GameObject*, GameObject*) { e.Tweens().KillAll(); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Handles, since a case destroys some of them.
        Ref<GameObject> target = engine->CreateObject("target");
        Ref<GameObject> owner = engine->CreateObject("owner");
        // Has a tween of its own, so that killing by another target has something to kill. What is
        // checked afterwards is that the first tween still completes.
        Ref<GameObject> bystander = engine->CreateObject("bystander");
        int completions = 0;
        tween::MoveX(target, 3.0f, 0.5f).SetOwner(owner).OnComplete([&] { ++completions; });
        tween::MoveX(bystander, 3.0f, 0.5f);
        Advance(0.25);
        c.act(*engine, target, owner);
        // Read before another frame runs. After the next steps the handle may be empty, which is
        // why it is tested before the position is compared.
        const float stoppedAt = target->localPosition.x;
        // With the quarter before it this makes 0.75 seconds, well past the half second the tween
        // lasts. A tween still running must have completed once by then, and a stopped one must
        // not report completion.
        Advance(0.5);
        EXPECT_EQ(completions, c.bKeepsRunning ? 1 : 0);
        if (!c.bKeepsRunning && target) {
            EXPECT_EQ(target->localPosition.x, stoppedAt) << "a stopped tween moves nothing";
        }
        // A case may already have destroyed one of these, so only what is left is destroyed. The
        // next case reuses the same names and looks up "bystander" by name, so none may stay
        // behind.
        for (GameObject* o : {target.Get(), owner.Get(), bystander.Get()}) {
            if (o && !o->IsDestroyed())
                engine->Destroy(o);
        }
        // Once their targets are destroyed, one frame later no tween may be left to run into the
        // next case.
        StepFrames(*engine, 1);
        EXPECT_EQ(engine->Tweens().Count(), 0u);
    }
}

}  // namespace
}  // namespace om
