// References that components keep across frames: handles that read as empty once their
// object is gone, tweens bound to the objects they animate and to the objects that started
// them, sequences whose object dies half-way, and the check of a layout's wiring.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/motion/Tween.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"
#include "unit/platform/EngineFixture.h"

namespace om {
namespace {

using testing::MakeEngine;
using testing::StepFrames;

// Runs a hook at one of its moments, so a test can act from inside game code.
class Hooked : public Component {
  public:
    std::function<void(Hooked&)> onStart, onUpdate;
    void Start() override {
        if (onStart)
            onStart(*this);
    }
    void Update() override {
        if (onUpdate) {
            auto fn = std::move(onUpdate);
            fn(*this);
        }
    }
    Routine AfterWait(double seconds, std::function<void()> step) {
        co_await WaitSeconds{seconds};
        step();
    }
};

class RefTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = MakeEngine();
        engine->RegisterScene("Empty", [](Engine&) {});
        engine->LoadSceneNow("Empty");
    }
    bool Logged(const std::string& line) const {
        const auto& log = engine->LogLines();
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    std::unique_ptr<Engine> engine;
};

TEST_F(RefTest, HandlesOfAnObjectAndOfItsComponentReadEmptyOnceTheObjectIsFreed) {
    GameObject* label = engine->CreateObject("label");
    Text* text = label->AddComponent<Text>();
    Ref<GameObject> object = label;
    Ref<Text> component = text;
    Ref<GameObject> never;
    EXPECT_FALSE(never);
    EXPECT_EQ(never.Get(), nullptr);

    engine->Destroy(label);
    // Until the end of the frame the object exists and says that it is destroyed.
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->IsDestroyed());
    EXPECT_EQ(component.Get(), text);
    StepFrames(*engine, 1);
    EXPECT_FALSE(object);
    EXPECT_EQ(object.Get(), nullptr);
    EXPECT_FALSE(component);
    EXPECT_TRUE(component == nullptr);

    // A handle set again follows its new object.
    GameObject* other = engine->CreateObject("other");
    object = other;
    EXPECT_EQ(object.Get(), other);
    EXPECT_EQ(&*object, other);
    object = nullptr;
    EXPECT_FALSE(object);
}

TEST_F(RefTest, HandlesIntoASceneReadEmptyAfterTheNextLoadButNotThoseOfSurvivors) {
    GameObject* inScene = engine->CreateObject("inScene");
    Text* child = engine->CreateObject("child", inScene)->AddComponent<Text>();
    GameObject* survivor = engine->CreateObject("survivor");
    engine->DontDestroyOnLoad(survivor);
    Ref<GameObject> scene = inScene;
    Ref<Text> label = child;
    Ref<GameObject> kept = survivor;
    engine->LoadSceneNow("Empty");
    EXPECT_FALSE(scene);
    EXPECT_FALSE(label);
    EXPECT_EQ(kept.Get(), survivor);
}

// A tween ends without completing when its target dies or the object that started it dies,
// whichever moment of game code started it.
TEST_F(RefTest, ATweenDiesWithItsTargetAndWithTheObjectThatStartedIt) {
    enum class Dies { Target, Starter, Neither };
    enum class From { Start, Update, Sequence, Completion };
    struct Case {
        Dies dies;
        From from;
        int completions;
    };
    const Case cases[] = {
        {Dies::Target, From::Update, 0},      {Dies::Starter, From::Start, 0},
        {Dies::Starter, From::Update, 0},     {Dies::Starter, From::Sequence, 0},
        {Dies::Starter, From::Completion, 0}, {Dies::Neither, From::Update, 1},
        {Dies::Neither, From::Sequence, 1},   {Dies::Neither, From::Completion, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.dies) * 10 + static_cast<int>(c.from));
        engine->LoadSceneNow("Empty");
        GameObject* target = engine->CreateObject("target");
        auto* starter = engine->CreateObject("starter")->AddComponent<Hooked>();
        int completions = 0;
        auto start = [&completions, target] {
            tween::MoveX(target, 5, 0.5f).OnComplete([&completions] { ++completions; });
        };
        switch (c.from) {
            case From::Start:
                starter->onStart = [start](Hooked&) { start(); };
                break;
            case From::Update:
                starter->onUpdate = [start](Hooked&) { start(); };
                break;
            case From::Sequence:
                starter->onStart = [start](Hooked& h) {
                    h.StartCoroutine("Later", h.AfterWait(0.05, start));
                };
                break;
            case From::Completion:
                // A short tween of the starter's own object starts the one under test.
                starter->onStart = [start](Hooked& h) {
                    tween::Scale(h.gameObject, 2, 0.05f).OnComplete(start);
                };
                break;
        }
        StepFrames(*engine, 10);  // the tween under test runs now
        ASSERT_GT(target->localPosition.x, 0.0f);
        ASSERT_LT(target->localPosition.x, 5.0f);
        if (c.dies == Dies::Target)
            engine->Destroy(target);
        if (c.dies == Dies::Starter)
            engine->Destroy(starter->gameObject);
        const float x = target->localPosition.x;
        StepFrames(*engine, 60);
        EXPECT_EQ(completions, c.completions);
        if (c.dies == Dies::Starter) {
            EXPECT_FLOAT_EQ(target->localPosition.x, x);  // stopped where it was
        }
        EXPECT_EQ(engine->Tweens().Count(), 0u);
    }
}

TEST_F(RefTest, ATargetDestroyedInTheFrameItsTweenEndsGetsNoCompletion) {
    GameObject* target = engine->CreateObject("target");
    auto* killer = engine->CreateObject("killer")->AddComponent<Hooked>();
    int completions = 0;
    tween::Scale(target, 2, 0.09f).OnComplete([&] { ++completions; });  // ends in frame 6
    StepFrames(*engine, 5);
    killer->onUpdate = [target](Hooked&) { Engine::Get().Destroy(target); };
    StepFrames(*engine, 1);
    EXPECT_EQ(completions, 0);
}

TEST_F(RefTest, AnExplicitOwnerTakesThePlaceOfTheStarter) {
    GameObject* target = engine->CreateObject("target");
    GameObject* owner = engine->CreateObject("owner");
    int completions = 0;
    tween::MoveX(target, 5, 0.5f).SetOwner(owner).OnComplete([&] { ++completions; });
    StepFrames(*engine, 5);
    engine->Destroy(owner);
    StepFrames(*engine, 60);
    EXPECT_EQ(completions, 0);
}

TEST_F(RefTest, StoppingByTargetStopsOnlyThatTargetsTweensWithoutCompleting) {
    GameObject* a = engine->CreateObject("a");
    GameObject* b = engine->CreateObject("b");
    Text* label = engine->CreateObject("label", a)->AddComponent<Text>();
    int completedA = 0, completedB = 0;
    tween::MoveX(a, 5, 0.5f).OnComplete([&] { ++completedA; });
    tween::Scale(a, 2, 0.5f).OnComplete([&] { ++completedA; });
    tween::Fade(label, 0, 0.5f).OnComplete([&] { ++completedA; });
    tween::MoveX(b, 5, 0.5f).OnComplete([&] { ++completedB; });
    StepFrames(*engine, 5);
    engine->Tweens().Kill(a);
    engine->Tweens().Kill(label->gameObject);
    engine->Tweens().Kill(nullptr);
    EXPECT_EQ(engine->Tweens().Count(), 1u);
    const float x = a->localPosition.x;
    StepFrames(*engine, 60);
    EXPECT_EQ(completedA, 0);
    EXPECT_FLOAT_EQ(a->localPosition.x, x);
    EXPECT_EQ(completedB, 1);
    EXPECT_FLOAT_EQ(b->localPosition.x, 5.0f);
}

// A sequence that destroys its own object, or whose object another destroys while it
// waits, takes no further step and leaves nothing behind.
class SelfDestroying : public Component {
  public:
    std::vector<std::string>* trace = nullptr;
    Routine DestroyThenWait() {
        trace->push_back("before");
        Engine::Get().Destroy(gameObject);
        trace->push_back("same step");
        co_await NextFrame{};
        trace->push_back("after");
    }
    Routine EveryFrame() {
        for (;;) {
            co_await NextFrame{};
            if (gameObject->IsDestroyed())
                trace->push_back("step of a destroyed object");
        }
    }
};

TEST_F(RefTest, DestroyingAnObjectInTheMiddleOfItsSequenceEndsTheSequence) {
    std::vector<std::string> trace;
    auto* self = engine->CreateObject("self")->AddComponent<SelfDestroying>();
    self->trace = &trace;
    auto* waiting = engine->CreateObject("waiting")->AddComponent<SelfDestroying>();
    waiting->trace = &trace;
    Ref<GameObject> victim = waiting->gameObject;
    auto* killer = engine->CreateObject("killer")->AddComponent<Hooked>();
    killer->onStart = [self, waiting](Hooked&) {
        self->StartCoroutine("DestroyThenWait", self->DestroyThenWait());
        waiting->StartCoroutine("EveryFrame", waiting->EveryFrame());
    };
    StepFrames(*engine, 5);
    // Destroyed in a frame in which its sequence is due: that step no longer runs.
    killer->onUpdate = [waiting](Hooked&) { Engine::Get().Destroy(waiting->gameObject); };
    StepFrames(*engine, 5);
    EXPECT_EQ(trace, (std::vector<std::string>{"before", "same step"}));
    EXPECT_FALSE(victim);
    EXPECT_EQ(engine->Routines().Size(), 0u);
}

// A component with two references the layout must wire.
class Wired : public Component {
  public:
    Ref<GameObject> target;
    Ref<Text> label;
    bool bDestroySelf = false;
    void Awake() override {
        if (bDestroySelf)
            Engine::Get().Destroy(gameObject);
    }
    std::vector<RequiredRef> RequiredRefs() const override {
        return {{"target", target}, {"label", label}};
    }
};

TEST_F(RefTest, AReferenceTheLayoutLeftEmptyIsNamedWhenTheSceneIsBuilt) {
    engine->RegisterScene("Wiring", [](Engine& e) {
        GameObject* holder = e.CreateObject("Holder");
        auto* missing = holder->AddComponent<Wired>();
        missing->target = holder;  // the label is forgotten
        auto* complete = e.CreateObject("Complete")->AddComponent<Wired>();
        complete->target = holder;
        complete->label = e.CreateObject("Label")->AddComponent<Text>();
        // A second copy that removes itself at creation is not checked.
        auto* gone = e.CreateObject("Gone")->AddComponent<Wired>();
        gone->bDestroySelf = true;
    });
    engine->LoadSceneNow("Wiring");
    EXPECT_TRUE(Logged("Scene Wiring: Wired.label is not wired"));
    const auto& log = engine->LogLines();
    EXPECT_EQ(std::count_if(
                  log.begin(), log.end(),
                  [](const std::string& l) { return l.find("is not wired") != std::string::npos; }),
              1);
}

}  // namespace
}  // namespace om
