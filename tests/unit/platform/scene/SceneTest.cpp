/*
 * Builds small scenes in a fresh engine and steps it frame by frame to pin down the order of
 * component moments, the delay of destruction and scene loads, the placement of clones and
 * reparented objects, and the end of tweens. Components append a line for each moment to the
 * fixture's vector through a shared pointer, so a test can compare a whole sequence of calls. That
 * pointer has to be set before any such component is created and has to stay set until the engine
 * is gone. The last test needs no engine and checks the easing curves directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/motion/Tween.h"
#include "unit/platform/EngineFixture.h"

namespace om {
namespace {

using testing::MakeEngine;
using testing::StepFrames;

// Points at the running fixture's lines from SetUp to TearDown. Moments uses it without a null
// check, so no Moments component may be created or torn down outside that span.
std::vector<std::string>* journal = nullptr;

// Writes each of its moments to the journal.
class Moments : public Component {
  public:
    explicit Moments(std::string tagName = "") : label(std::move(tagName)) {}
    void Awake() override { journal->push_back("created " + label); }
    void Start() override { journal->push_back("started " + label); }
    void Update() override { journal->push_back("frame " + label); }
    void OnDestroy() override { journal->push_back("torn down " + label); }
    std::string label;
};

// A single instance that removes a second copy at creation.
class Single : public Component {
  public:
    // Shared by all engines in the process, so a pointer left behind by one test would make the
    // next test's first copy destroy itself.
    static inline Single* instance = nullptr;
    int state = 0;
    void Awake() override {
        // Destruction is delayed to the end of the frame, so the old instance can still be
        // registered although it is already destroyed. In that case the new copy takes over
        // instead of removing itself.
        if (instance && !instance->gameObject->IsDestroyed()) {
            Engine::Get().Destroy(gameObject);
            return;
        }
        instance = this;
        Engine::Get().DontDestroyOnLoad(gameObject);
    }
    // Counts starts, so a restart of the first copy would show as 42 where the test has set 41.
    void Start() override { ++state; }
    void OnDestroy() override {
        // A rejected copy is torn down too. Without this check it would clear the pointer to the
        // copy that survives.
        if (instance == this)
            instance = nullptr;
    }
};

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        journal = &lines;
        engine = MakeEngine();
        engine->RegisterScene("A", [](Engine& e) {
            e.CreateObject("a1")->AddComponent<Moments>("a1");
            GameObject* a2 = e.CreateObject("a2");
            a2->AddComponent<Moments>("a2");
            e.CreateObject("child", a2)->AddComponent<Moments>("child");
        });
        engine->RegisterScene("B",
                              [](Engine& e) { e.CreateObject("b")->AddComponent<Moments>("b"); });
    }
    void TearDown() override {
        // The engine goes first because components torn down with it still write through journal
        // and may still read Single::instance.
        engine.reset();
        journal = nullptr;
        Single::instance = nullptr;
    }
    std::vector<std::string> lines;
    std::unique_ptr<Engine> engine;
};

TEST_F(SceneTest, LoadRunsCreatedStepsThenStartedStepsBeforeTheFirstFrame) {
    engine->LoadSceneNow("A");
    // Creation finishes for the whole scene before anything starts, so a Start may rely on the
    // Awake of objects built after its own. Within each phase the order is that of creation.
    EXPECT_EQ(lines, (std::vector<std::string>{"created a1", "created a2", "created child",
                                               "started a1", "started a2", "started child"}));
    lines.clear();
    StepFrames(*engine, 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"frame a1", "frame a2", "frame child"}));
    EXPECT_EQ(engine->LogLines().front(), "Scene loaded: A");
}

TEST_F(SceneTest, LoadRequestedDuringAFrameHappensAtItsEnd) {
    engine->LoadSceneNow("A");
    lines.clear();
    // Only requests the load: A stays active and still gets its full frame in the step below.
    engine->LoadScene("B");
    EXPECT_EQ(engine->ActiveScene(), "A");
    StepFrames(*engine, 1);
    EXPECT_EQ(engine->ActiveScene(), "B");
    // The old scene is torn down completely before the new one is created. B is created and
    // started in the same step, but no "frame b" appears until a later one.
    EXPECT_EQ(lines, (std::vector<std::string>{"frame a1", "frame a2", "frame child",
                                               "torn down a1", "torn down a2", "torn down child",
                                               "created b", "started b"}));
    EXPECT_EQ(engine->Find("a1"), nullptr);
}

TEST_F(SceneTest, DestroyedObjectIsGoneAtTheEndOfTheFrameNotBefore) {
    engine->LoadSceneNow("A");
    GameObject* a2 = engine->Find("a2");
    GameObject* child = a2->Child(0);
    // The pointer stays usable after this call, since the object is freed at the end of the frame;
    // the next two checks depend on that.
    engine->Destroy(child);
    EXPECT_TRUE(child->IsDestroyed());
    EXPECT_EQ(a2->ChildCount(), 1u);  // still there in this frame
    lines.clear();
    StepFrames(*engine, 1);
    EXPECT_EQ(a2->ChildCount(), 0u);
    // It got no frame after its destruction, and was torn down once.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "frame child"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "torn down child"), 1);
}

TEST_F(SceneTest, SecondSingletonDestroysItselfAndTheFirstKeepsItsState) {
    engine->RegisterScene("S", [](Engine& e) { e.CreateObject("single")->AddComponent<Single>(); });
    engine->LoadSceneNow("S");
    Single* first = Single::instance;
    first->state = 41;
    // The first copy survives this load, and the builder makes a second one whose Awake finds it
    // and destroys its own object.
    engine->LoadSceneNow("S");
    EXPECT_EQ(Single::instance, first);
    StepFrames(*engine, 1);
    EXPECT_EQ(first->state, 41);  // the copy never started, and the first did not restart
    int copies = 0;
    // The comparison adds 1 for each match. The count comes after a stepped frame because a
    // destroyed object can still be present until the frame ends.
    engine->ForEachObject([&](GameObject& o) { copies += o.name == "single"; });
    EXPECT_EQ(copies, 1);
}

TEST_F(SceneTest, SurvivingObjectsOutliveSceneLoads) {
    engine->LoadSceneNow("A");
    GameObject* keeper = engine->CreateObject("keeper");
    engine->DontDestroyOnLoad(keeper);
    engine->LoadSceneNow("B");
    EXPECT_EQ(engine->Find("keeper"), keeper);
}

TEST_F(SceneTest, CloneCopiesTheTreeAtTheGivenPlace) {
    engine->LoadSceneNow("B");
    GameObject* tmpl = engine->CreateObject("tmpl");
    GameObject* inner = engine->CreateObject("inner", tmpl);
    inner->localPosition = {1, 0, 0};
    inner->tag = "T";
    GameObject* parent = engine->CreateObject("parent");
    parent->localPosition = {5, 5, 0};
    // The position is in world space even though a parent is given: under a parent at (5, 5, 0)
    // the copy still stands at (2, 3, 0). The quaternion takes w first, so this one is no
    // rotation.
    GameObject* copy = engine->Instantiate(tmpl, {2, 3, 0}, glm::quat(1, 0, 0, 0), parent);
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_EQ(copy->WorldPosition(), glm::vec3(2, 3, 0));
    ASSERT_EQ(copy->ChildCount(), 1u);
    // The inner object keeps its local offset of (1, 0, 0), which gives 2 + 1 = 3 in x.
    EXPECT_EQ(copy->Child(0)->WorldPosition(), glm::vec3(3, 3, 0));
    // The template's inner object and its copy both carry the tag.
    EXPECT_EQ(engine->FindWithTag("T").size(), 2u);
}

TEST_F(SceneTest, ReparentKeepingWorldPlacementSurvivesAFlatParent) {
    engine->LoadSceneNow("B");
    GameObject* card = engine->CreateObject("card");
    card->localPosition = {1, 2, 0};
    // A scale of 0 in z makes the card's matrix singular, so the icon's local position can't come
    // from a plain inverse of it; x and y must still come out right.
    card->localScale = {1, 1, 0};  // cards lie flat
    card->Rotate({0, 0, 30});
    GameObject* icon = engine->CreateObject("icon");
    icon->localPosition = {1.5f, 2.5f, 0};
    icon->SetParent(card, true);
    glm::vec3 p = icon->WorldPosition();
    EXPECT_NEAR(p.x, 1.5f, 1e-5);
    EXPECT_NEAR(p.y, 2.5f, 1e-5);
    icon->SetWorldPosition({0, 0, 0});
    EXPECT_NEAR(icon->WorldPosition().x, 0.0f, 1e-5);
}

TEST_F(SceneTest, KillingAllTweensRunsNoCompletion) {
    engine->LoadSceneNow("B");
    GameObject* o = engine->CreateObject("mover");
    int completions = 0;
    tween::Move(o, {4, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    tween::Scale(o, 0.2f, 0.4f).OnComplete([&] { ++completions; });
    // Both tweens are still running after ten frames, so neither completion can have run before
    // the kill.
    StepFrames(*engine, 10);
    engine->Tweens().KillAll();
    float x = o->localPosition.x;
    // Long enough for both tweens to have ended had they lived on, so a late completion or further
    // movement would show.
    StepFrames(*engine, 120);
    EXPECT_EQ(completions, 0);
    EXPECT_FLOAT_EQ(o->localPosition.x, x);
    EXPECT_EQ(engine->Tweens().Count(), 0u);
}

TEST_F(SceneTest, TweenCompletesAtItsEndAndFollowsTheTimeScale) {
    engine->LoadSceneNow("B");
    GameObject* o = engine->CreateObject("mover");
    int completions = 0;
    tween::Move(o, {3, 0, 0}, 0.5f).OnComplete([&] { ++completions; });
    engine->SetTimeScale(0);
    // At normal speed 100 frames would outlast the 0.5 second tween, so a position still at 0
    // shows that it follows scaled time.
    StepFrames(*engine, 100);
    EXPECT_EQ(o->localPosition.x, 0.0f);
    engine->SetTimeScale(1);
    // At about a sixtieth of a second each, 30 frames just cover the 0.5 seconds, with no credit
    // from the stopped frames.
    StepFrames(*engine, 30);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(o->localPosition.x, 3.0f);
}

TEST_F(SceneTest, TweenOfADestroyedTargetEndsSilently) {
    engine->LoadSceneNow("B");
    GameObject* o = engine->CreateObject("mover");
    int completions = 0;
    tween::Move(o, {3, 0, 0}, 0.5f).OnComplete([&] { ++completions; });
    engine->Destroy(o);
    StepFrames(*engine, 60);
    EXPECT_EQ(completions, 0);
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enumerators by number and takes InOutBounce as the last; a curve added after it
    // would not be visited.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f);
    }
    // In-out-back pulls back first and overshoots before it settles.
    EXPECT_LT(Evaluate(Ease::InOutBack, 0.1f), 0.0f);
    EXPECT_GT(Evaluate(Ease::InOutBack, 0.9f), 1.0f);
    EXPECT_EQ(EaseFromName("OutBounce"), Ease::OutBounce);
    // An unknown name falls back to OutQuad instead of failing.
    EXPECT_EQ(EaseFromName("NoSuchCurve"), Ease::OutQuad);
}

}  // namespace
}  // namespace om
