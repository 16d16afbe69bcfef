/*
 * Checks how raw input events become touches, pointer state, world hits and button clicks. The
 * InputState tests hand BeginFrame one batch of events per frame and read the phases it leaves.
 * The world tests build an engine with a camera, then query points directly or queue events and
 * step a frame, because a queued event takes effect in the next Step.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiFactory.h"

namespace om {
namespace {

using testing::MakeEngine;
using testing::StepFrames;

// The defaults describe a finger that also drives the pointer. With pointer false the finger
// leaves the pointer alone, and with touch false there is a pointer but no finger.
InputEvent Event(InputEvent::Type type, int64_t id, glm::vec2 at, bool touch = true,
                 bool pointer = true) {
    return InputEvent{type, id, at, touch, pointer};
}

TEST(InputState, TouchPhasesFollowTheEvents) {
    InputState in;
    in.BeginFrame({Event(InputEvent::Type::Down, 1, {10, 10}),
                   Event(InputEvent::Type::Down, 2, {20, 20}, true, false)});
    ASSERT_EQ(in.TouchCount(), 2);
    EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Began);
    EXPECT_TRUE(in.PointerDown());

    // Finger 1 has no event in this batch, yet it stays listed as Stationary. PointerDown holds
    // for the frame of the press alone.
    in.BeginFrame({Event(InputEvent::Type::Move, 2, {25, 20}, true, false)});
    EXPECT_FALSE(in.PointerDown());
    EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(in.Touches()[1].phase, TouchPhase::Moved);

    in.BeginFrame({Event(InputEvent::Type::Up, 1, {10, 10})});
    EXPECT_TRUE(in.PointerUp());
    EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Ended);
    // An ended touch stays listed for the frame of its lift and goes with the next BeginFrame, so
    // finger 2 moves to index 0.
    in.BeginFrame({});
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.Touches()[0].fingerId, 2);
}

TEST(InputState, ATouchLiftedInTheFrameItCameDownIsSeenBeganThenEnded) {
    InputState in;
    in.BeginFrame({Event(InputEvent::Type::Down, 4, {10, 10}, true, false),
                   Event(InputEvent::Type::Move, 4, {12, 10}, true, false),
                   Event(InputEvent::Type::Up, 4, {12, 10}, true, false)});
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(in.Touches()[0].position, glm::vec2(12, 10));
    // The lift was held back a frame so that Began could be seen. A late move of the same finger
    // must not shift the position it ended at.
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
    void SetUp() override {
        engine = MakeEngine();
        engine->SetScreenSize(540, 960);
        GameObject* cam = engine->CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
    }
    std::unique_ptr<Engine> engine;
};

// The view is 10 world units high, so 960 pixels give 96 a unit and half the width is 270 / 96 =
// 2.8125. Screen y grows downwards, which puts the top left corner at y = +5.
TEST_F(WorldInputTest, ScreenAndWorldMapBothWays) {
    EXPECT_EQ(engine->ScreenToWorld({270, 480}), glm::vec3(0, 0, 0));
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
    // Both circles hold x = 0.4, so the sorting order decides. The point x = -0.8 is 1.3 from the
    // centre of high and hits low alone.
    EXPECT_EQ(Raycast2D({0.4f, 0}, {0, 0}), high);
    EXPECT_EQ(Raycast2D({-0.8f, 0}, {0, 0}), low);
    EXPECT_EQ(Raycast2D({3.0f, 3.0f}, {0, 0}), nullptr);
    high->SetActive(false);
    EXPECT_EQ(Raycast2D({0.4f, 0}, {0, 0}), low);
}

TEST_F(WorldInputTest, AClickIsAPressAndReleaseOverTheSameButton) {
    GameObject* canvas = ui::Canvas();
    int clicks = 0;
    Button* b =
        ui::MakeButton(canvas, "PlayBtn", {.size = {400, 200}, .label = "Play", .fontSize = 40});
    b->AddListener([&] { ++clicks; });
    ui::MakeButton(canvas, "OtherBtn", {.position = {0, 600}, .size = {400, 200}});
    glm::vec2 centre(270, 480);
    // The canvas has 192 units to a world unit, so 600 units up is 3.125 in the world and 300
    // pixels above the centre, at (270, 180).
    glm::vec2 other = engine->WorldToScreen({0, 600.0f / 192.0f, 0});

    engine->QueueInput(Event(InputEvent::Type::Down, 0, centre));
    StepFrames(*engine, 1);
    EXPECT_EQ(clicks, 0);
    engine->QueueInput(Event(InputEvent::Type::Up, 0, centre));
    StepFrames(*engine, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(engine->Input().SelectedControl(), "PlayBtn");

    // Pressed on one button, released over another: no click.
    engine->QueueInput(Event(InputEvent::Type::Down, 0, centre));
    StepFrames(*engine, 1);
    engine->QueueInput(Event(InputEvent::Type::Up, 0, other));
    StepFrames(*engine, 1);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace om
