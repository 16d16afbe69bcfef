// Touches in the letterbox bars: the filter on its own, then the engine's UI and world hit
// tests on a wide screen whose bars hold parts of a button and of a collider.
#include <gtest/gtest.h>

#include "platform/input/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/LetterboxFilter.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiFactory.h"
#include "unit/platform/EngineFixture.h"

namespace om {
namespace {

using testing::MakeEngine;
using testing::StepFrames;
using Type = InputEvent::Type;

// The defaults describe a finger that also acts as the pointer; a second finger passes false for
// pointer, and a mouse passes false for touch.
InputEvent Event(Type type, int64_t id, glm::vec2 at, bool touch = true, bool pointer = true) {
    return InputEvent{type, id, at, touch, pointer};
}

// What is left of each frame's events, as "type@x" words.
std::string Kept(LetterboxFilter& filter, std::vector<InputEvent> events) {
    // The view runs from x 100 up to but not including 300. Filter removes events from the vector
    // in place, and since Kept takes it by value, the table's own events stay as they are.
    filter.Filter(events, Rect{100, 0, 200, 400});
    std::string out;
    for (const InputEvent& e : events) {
        // Indexed by the enum's value, so the order has to stay that of InputEvent::Type.
        const char* names[] = {"down", "move", "up", "back"};
        out += std::string(out.empty() ? "" : " ") + names[static_cast<int>(e.type)] + "@" +
               std::to_string(static_cast<int>(e.position.x));
    }
    return out;
}

TEST(LetterboxFilter, AFingerThatStartsInABarIsDroppedToItsEndAndOneThatStartsInsideIsKept) {
    struct Case {
        const char* what;
        // Runs parallel to kept: the events of frame i must leave exactly the words in kept[i],
        // where an empty string means that nothing passed.
        std::vector<std::vector<InputEvent>> frames;
        std::vector<std::string> kept;
    };
    // Where a press starts decides the fate of its later events. A swipe that goes down at 50
    // stays dropped even at 150, while one that goes down at 150 is kept even at 50. Each id is
    // judged separately, and a new press of the same id is judged afresh.
    const Case cases[] = {
        {"a tap in the left bar",
         {{Event(Type::Down, 1, {50, 10})}, {Event(Type::Up, 1, {50, 10})}},
         {"", ""}},
        {"a tap in the right bar, its last pixel column",
         {{Event(Type::Down, 1, {300, 10})}, {Event(Type::Up, 1, {300, 10})}},
         {"", ""}},
        {"a swipe from a bar into the view",
         {{Event(Type::Down, 1, {50, 10})},
          {Event(Type::Move, 1, {150, 10})},
          {Event(Type::Up, 1, {150, 10})}},
         {"", "", ""}},
        {"a swipe from the view into a bar, let go there",
         {{Event(Type::Down, 1, {150, 10})},
          {Event(Type::Move, 1, {50, 10})},
          {Event(Type::Up, 1, {50, 10})}},
         {"down@150", "move@50", "up@50"}},
        {"two fingers in one frame, one in a bar",
         {{Event(Type::Down, 1, {50, 10}), Event(Type::Down, 2, {150, 10}, true, false)},
          {Event(Type::Up, 1, {50, 10}), Event(Type::Up, 2, {150, 10}, true, false)}},
         {"down@150", "up@150"}},
        {"a mouse press in a bar, then one inside",
         {{Event(Type::Down, -1, {350, 10}, false, true)},
          {Event(Type::Up, -1, {350, 10}, false, true)},
          {Event(Type::Down, -1, {200, 10}, false, true)},
          {Event(Type::Up, -1, {200, 10}, false, true)}},
         {"", "", "down@200", "up@200"}},
        {"the same finger again, inside after a press in a bar",
         {{Event(Type::Down, 4, {50, 10})},
          {Event(Type::Up, 4, {50, 10})},
          {Event(Type::Down, 4, {150, 10})}},
         {"", "", "down@150"}},
        {"the back key has no place and always passes",
         {{Event(Type::Back, -1, {0, 0}, false, false)}},
         {"back@0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One filter lives through all the frames of a case, because it has to remember which
        // presses started in a bar; a new one per case keeps that memory from leaking into the
        // next.
        LetterboxFilter filter;
        for (size_t i = 0; i < c.frames.size(); ++i)
            EXPECT_EQ(Kept(filter, c.frames[i]), c.kept[i]) << "frame " << i;
    }
}

// Reads the touches of every frame, as a stage does, and remembers what they hit.
class TouchProbe : public Component {
  public:
    void Update() override {
        for (const Touch& t : Engine::Get().Input().Touches()) {
            // A tap lasts two frames, and counting only its Began phase makes it count once.
            if (t.phase != TouchPhase::Began)
                continue;
            ++began;
            glm::vec3 world = Engine::Get().ScreenToWorld(t.position);
            // With a direction of zero the ray becomes a test of the single point under the touch.
            if (Raycast2D(glm::vec2(world), glm::vec2(0.0f)))
                ++hits;
        }
    }
    int began = 0;
    int hits = 0;
};

// A 1280 x 720 screen: the 9:16 view is 405 pixels wide in the middle, from x 437.5.
class WideScreen : public ::testing::Test {
  protected:
    // The view is 720 x 9 / 16 = 405 pixels wide, which leaves (1280 - 405) / 2 = 437.5 on each
    // side. The camera's rect takes these as fractions of the screen. Collider and button reach
    // beyond the view, so a tap in a bar would find them if it were let through.
    void SetUp() override {
        engine = MakeEngine();
        engine->SetScreenSize(1280, 720);
        GameObject* cam = engine->CreateObject("Main Camera");
        cam->tag = "MainCamera";
        // The 9:16 fit of this screen.
        cam->AddComponent<Camera>()->rect = {437.5f / 1280, 0, 405.0f / 1280, 1};
        // A world bar and a UI strip both wider than the view, across its middle.
        GameObject* bar = engine->CreateObject("WideCollider");
        auto* collider = bar->AddComponent<Collider2D>();
        collider->shape = Collider2D::Shape::Box;
        collider->size = {20, 1};
        probe = engine->CreateObject("Probe")->AddComponent<TouchProbe>();
        GameObject* canvas = ui::Canvas("Canvas");
        button = ui::MakeButton(canvas, "Wide", {.position = {0, 600}, .size = {4000, 200}});
        button->AddListener([this] { ++clicks; });
        engine->Step(testing::kFrame);
    }
    // Down and up go into separate frames, so that the press is seen as begun in one frame and let
    // go in the next.
    void Tap(glm::vec2 at) {
        engine->QueueInput(Event(Type::Down, 0, at));
        engine->Step(testing::kFrame);
        engine->QueueInput(Event(Type::Up, 0, at));
        engine->Step(testing::kFrame);
    }
    std::unique_ptr<Engine> engine;
    TouchProbe* probe = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(WideScreen, TouchesInTheSideBarsReachNeitherTheUiNorTheWorld) {
    // The rows below are placed relative to this rectangle, so a wrong view stops the test here.
    const Rect view = engine->ViewportPixels();
    ASSERT_NEAR(view.x, 437.5f, 0.01f);
    ASSERT_NEAR(view.w, 405.0f, 0.01f);
    const float buttonY = engine->WorldToScreen(glm::vec3(0, 600 / Canvas::kUnitsPerWorld, 0)).y;
    const float worldY = engine->WorldToScreen(glm::vec3(0.0f)).y;
    struct Case {
        const char* what;
        float x;
        int clicks, began, hits;
    };
    // The left edge belongs to the view and the right one does not: x 437.5 is inside, while 436.5
    // and 843 are in the bars.
    const Case cases[] = {
        {"left bar", 200, 0, 0, 0},
        {"right bar", 1050, 0, 0, 0},
        {"just left of the view", view.x - 1, 0, 0, 0},
        {"just right of the view", view.x + view.w + 0.5f, 0, 0, 0},
        {"inside the view", 640, 1, 1, 1},
        {"the view's first pixel column", view.x, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = probe->began = probe->hits = 0;
        Tap({c.x, buttonY});
        EXPECT_EQ(clicks, c.clicks);
        // The tap on the button also reaches the probe, so began is cleared to count the second
        // tap alone. The hits are not cleared, so a total of 1 also shows that the button tap
        // missed the collider.
        probe->began = 0;
        Tap({c.x, worldY});
        EXPECT_EQ(probe->began, c.began);
        EXPECT_EQ(probe->hits, c.hits);
    }
}

}  // namespace
}  // namespace om
