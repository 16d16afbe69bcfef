/*
 * Drives input at two levels: an InputState fed by hand, and a whole engine with a camera,
 * colliders and buttons. The InputState tests hand BeginFrame one list of events per frame and
 * then read the touch phases and pointer flags that hold until the next call. The WorldInputTest
 * cases queue events on the engine or place objects in its world; queued events take effect only
 * when a frame is stepped. Whether two events share a frame is therefore decided by stepping, or
 * not stepping, between them, and several tests turn on that difference.
 */
#include <gtest/gtest.h>

#include "platform/input/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiFactory.h"
#include "unit/platform/EngineFixture.h"

namespace om {
namespace {

using testing::MakeEngine;
using testing::StepFrames;

// By default an event is both a touch and the pointer, like a single finger on the glass. Passing
// pointer as false makes a second finger, and touch as false a pointer that is no finger.
InputEvent Event(InputEvent::Type type, int64_t id, glm::vec2 at, bool touch = true,
                 bool pointer = true) {
    return InputEvent{type, id, at, touch, pointer};
}

// Finger 1 also acts as the pointer and finger 2 does not, so the pointer flags follow finger 1
// alone while both appear in the touch list.
TEST(InputState, TouchPhasesFollowTheEvents) {
    InputState in;
    in.BeginFrame({Event(InputEvent::Type::Down, 1, {10, 10}),
                   Event(InputEvent::Type::Down, 2, {20, 20}, true, false)});
    ASSERT_EQ(in.TouchCount(), 2);
    EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Began);
    EXPECT_TRUE(in.PointerDown());

    // Finger 1 has no event in this frame and turns Stationary, while finger 2 goes from x 20 to
    // 25 and is Moved. PointerDown holds only for the frame of the press.
    in.BeginFrame({Event(InputEvent::Type::Move, 2, {25, 20}, true, false)});
    EXPECT_FALSE(in.PointerDown());
    EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(in.Touches()[1].phase, TouchPhase::Moved);

    in.BeginFrame({Event(InputEvent::Type::Up, 1, {10, 10})});
    EXPECT_TRUE(in.PointerUp());
    EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Ended);
    // An ended touch stays listed for the frame of its release, so that its end can be read, and
    // the next BeginFrame removes it. Finger 2 then moves up to index 0.
    in.BeginFrame({});
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.Touches()[0].fingerId, 2);
}

// A list entry has one phase per frame, so a tap that begins and ends in one frame is spread over
// two: Began first, Ended held back to the next. The position is the last one before the lift,
// (12, 10).
TEST(InputState, ATouchLiftedInTheFrameItCameDownIsSeenBeganThenEnded) {
    InputState in;
    in.BeginFrame({Event(InputEvent::Type::Down, 4, {10, 10}, true, false),
                   Event(InputEvent::Type::Move, 4, {12, 10}, true, false),
                   Event(InputEvent::Type::Up, 4, {12, 10}, true, false)});
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(in.Touches()[0].position, glm::vec2(12, 10));
    // Finger 4 is already lifted, so this late move to (30, 10) must neither shift the touch that
    // is ending nor start a new one.
    in.BeginFrame({Event(InputEvent::Type::Move, 4, {30, 10}, true, false)});
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(in.Touches()[0].position, glm::vec2(12, 10));
    in.BeginFrame({});
    EXPECT_EQ(in.TouchCount(), 0);
}

TEST(InputState, APointerWithoutTouchInputLeavesTheTouchListEmpty) {
    InputState in;
    in.BeginFrame({Event(InputEvent::Type::Down, -1, {5, 5}, false, true)});
    EXPECT_TRUE(in.PointerDown());
    EXPECT_EQ(in.TouchCount(), 0);
}

class WorldInputTest : public ::testing::Test {
  protected:
    // The screen is 540 by 960 pixels and the camera shows 10 world units from top to bottom,
    // which makes 96 pixels a unit. The pixel positions in the tests below depend on these sizes.
    void SetUp() override {
        engine = MakeEngine();
        engine->SetScreenSize(540, 960);
        GameObject* cam = engine->CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
    }
    std::unique_ptr<Engine> engine;
};

TEST_F(WorldInputTest, ScreenAndWorldMapBothWays) {
    EXPECT_EQ(engine->ScreenToWorld({270, 480}), glm::vec3(0, 0, 0));
    // Screen y grows downwards and world y upwards, so pixel (0, 0) is the top left corner: 270 /
    // 96 = 2.8125 units left of the centre and 480 / 96 = 5 above it.
    glm::vec3 corner = engine->ScreenToWorld({0, 0});
    EXPECT_NEAR(corner.x, -2.8125f, 1e-4);
    EXPECT_NEAR(corner.y, 5.0f, 1e-4);
    glm::vec2 back = engine->WorldToScreen({1.0f, -2.0f, 0});
    glm::vec3 again = engine->ScreenToWorld(back);
    EXPECT_NEAR(again.x, 1.0f, 1e-4);
    EXPECT_NEAR(again.y, -2.0f, 1e-4);
}

TEST_F(WorldInputTest, PointTestReturnsTheTopmostColliderByDrawingOrder) {
    auto make = [&](const char* name, glm::vec3 at, int order) {
        GameObject* o = engine->CreateObject(name);
        o->localPosition = at;
        o->AddComponent<Collider2D>()->radius = 1.0f;
        o->AddComponent<SpriteRenderer>()->sortingOrder = order;
        return o;
    };
    GameObject* low = make("low", {0, 0, 0}, 1);
    GameObject* high = make("high", {0.5f, 0, 0}, 5);
    // A direction of zero makes the ray a test of one point. The point x 0.4 lies in both circles
    // of radius 1, 0.4 and 0.1 from their centres, and the higher sortingOrder wins. At x -0.8 it
    // is 1.3 away from the right circle, so only the left one is hit.
    EXPECT_EQ(Raycast2D({0.4f, 0}, {0, 0}), high);
    EXPECT_EQ(Raycast2D({-0.8f, 0}, {0, 0}), low);
    EXPECT_EQ(Raycast2D({3.0f, 3.0f}, {0, 0}), nullptr);
    high->SetActive(false);
    EXPECT_EQ(Raycast2D({0.4f, 0}, {0, 0}), low);
}

TEST_F(WorldInputTest, AClickIsAPressAndReleaseOverTheSameButton) {
    GameObject* canvas = ui::Canvas();
    int play = 0, other = 0;
    ui::MakeButton(canvas, "PlayBtn", {.size = {400, 200}, .label = "Play", .fontSize = 40})
        ->AddListener([&] { ++play; });
    ui::MakeButton(canvas, "OtherBtn", {.position = {0, 600}, .size = {400, 200}})
        ->AddListener([&] { ++other; });
    const glm::vec2 onPlay(270, 480);
    // 600 / 192 = 3.125 world units, and at 96 pixels a unit that is 300 pixels above the centre,
    // near (270, 180).
    const glm::vec2 onOther = engine->WorldToScreen({0, 600.0f / 192.0f, 0});
    const glm::vec2 onNothing(20, 900);
    struct Case {
        const char* what;
        glm::vec2 down, up;
        bool oneFrame;  // press and release arrive together
        int play, other;
    } cases[] = {
        {"press and release on Play", onPlay, onPlay, false, 1, 0},
        {"the same within one frame", onPlay, onPlay, true, 1, 0},
        {"pressed on Play, released over Other", onPlay, onOther, false, 0, 0},
        {"the same within one frame", onPlay, onOther, true, 0, 0},
        {"pressed on Other, released over Play", onOther, onPlay, true, 0, 0},
        {"pressed beside, released over Play", onNothing, onPlay, false, 0, 0},
        {"the same within one frame", onNothing, onPlay, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play = other = 0;
        engine->QueueInput(Event(InputEvent::Type::Down, 0, c.down));
        // Without this step the press stays in the queue and reaches the engine together with the
        // release.
        if (!c.oneFrame)
            StepFrames(*engine, 1);
        EXPECT_EQ(play + other, 0) << "a click needs the release";
        engine->QueueInput(Event(InputEvent::Type::Up, 0, c.up));
        StepFrames(*engine, 1);
        EXPECT_EQ(play, c.play);
        EXPECT_EQ(other, c.other);
    }
    // The last full click was on PlayBtn. The later press on OtherBtn was released elsewhere and
    // so did not leave that button selected.
    EXPECT_EQ(engine->Input().SelectedControl(), "PlayBtn");
}

// The end of one press and the start of the next in one frame: the first release comes
// before the new press, which is not released yet.
TEST_F(WorldInputTest, AReleaseBeforeANewPressInOneFrameEndsTheOldPressOnly) {
    GameObject* canvas = ui::Canvas();
    int play = 0;
    ui::MakeButton(canvas, "PlayBtn", {.size = {400, 200}, .label = "Play", .fontSize = 40})
        ->AddListener([&] { ++play; });
    engine->QueueInput(Event(InputEvent::Type::Down, 0, {270, 480}));
    StepFrames(*engine, 1);
    engine->QueueInput(Event(InputEvent::Type::Up, 0, {270, 480}));
    engine->QueueInput(Event(InputEvent::Type::Down, 0, {270, 480}));
    StepFrames(*engine, 1);
    // The release pairs with the press of the frame before. The new press is still held, so the
    // count is 1 and not 2.
    EXPECT_EQ(play, 1);
    // This release counts only if the second press outlived the frame it shared with the first
    // release.
    engine->QueueInput(Event(InputEvent::Type::Up, 0, {270, 480}));
    StepFrames(*engine, 1);
    EXPECT_EQ(play, 2);
}

}  // namespace
}  // namespace om
