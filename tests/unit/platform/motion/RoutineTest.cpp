/*
 * Checks the named coroutines of a component against the frame clock of the engine. A Probe starts
 * its sequences under a name, the engine resumes them as frames are stepped, and the trace or
 * restart counter shows how far they came. Frames last a sixtieth of a second, so the waits are
 * checked by counting frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/platform/EngineFixture.h"

namespace om {
namespace {

using testing::kFrame;
using testing::MakeEngine;
using testing::StepFrames;

// A component whose sequences record what they did.
class Probe : public Component {
  public:
    std::vector<std::string> trace;
    int restarts = 0;

    Routine Steps(double wait) {
        trace.push_back("first");
        co_await WaitSeconds{wait};
        trace.push_back("second");
    }
    // The wait after the last entry keeps the sequence alive for one more frame once "frame2" is
    // recorded.
    Routine Frames() {
        for (int i = 0; i < 3; ++i) {
            trace.push_back("frame" + std::to_string(i));
            co_await NextFrame{};
        }
    }
    Routine Loop() {
        co_await WaitSeconds{0.1};
        ++restarts;
        // The old round is still inside its last step when the new one is registered under the
        // same name, so for a moment both exist.
        StartCoroutine("Loop", Loop());  // the last step starts the next round
    }
};

class RoutineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = MakeEngine();
        probe = engine->CreateObject("Probe")->AddComponent<Probe>();
    }
    std::unique_ptr<Engine> engine;
    Probe* probe = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCall) {
    probe->StartCoroutine("Steps", probe->Steps(1.0));
    EXPECT_EQ(probe->trace, std::vector<std::string>{"first"});
    EXPECT_EQ(probe->RunningCoroutines("Steps"), 1);
}

TEST_F(RoutineTest, ThirtyFramesOfASixtiethSatisfyAHalfSecondWait) {
    probe->StartCoroutine("Steps", probe->Steps(0.5));
    // 29 frames make about 0.483 seconds, just short of the wait, and the thirtieth completes it.
    StepFrames(*engine, 29);
    EXPECT_EQ(probe->trace.size(), 1u);
    StepFrames(*engine, 1);
    EXPECT_EQ(probe->trace.back(), "second");
    EXPECT_EQ(probe->RunningCoroutines("Steps"), 0);
}

TEST_F(RoutineTest, StopByNameStopsOnlyThatNameOnThatComponent) {
    Probe* other = engine->CreateObject("Other")->AddComponent<Probe>();
    probe->StartCoroutine("Steps", probe->Steps(0.2));
    probe->StartCoroutine("Steps", probe->Steps(0.2));
    probe->StartCoroutine("Frames", probe->Frames());
    other->StartCoroutine("Steps", other->Steps(0.2));
    EXPECT_EQ(probe->RunningCoroutines("Steps"), 2);

    // One stop ends both sequences named "Steps" on this probe. "Frames" beside them and "Steps"
    // on the other object run on to their ends.
    probe->StopCoroutine("Steps");
    probe->StopCoroutine("NotRunning");  // does nothing
    StepFrames(*engine, 30);
    EXPECT_EQ(std::count(probe->trace.begin(), probe->trace.end(), "second"), 0);
    EXPECT_EQ(probe->trace.back(), "frame2");
    EXPECT_EQ(other->trace.back(), "second");
}

TEST_F(RoutineTest, RestartingItselfAsLastStepLeavesExactlyOneInstance) {
    probe->StartCoroutine("Loop", probe->Loop());
    StepFrames(*engine, 60);
    // A wait of 0.1 seconds is six frames, or seven if rounding costs one. Even at seven, 60
    // frames give 8 rounds.
    EXPECT_GE(probe->restarts, 8);
    EXPECT_EQ(probe->RunningCoroutines("Loop"), 1);
    probe->StopCoroutine("Loop");
    int before = probe->restarts;
    StepFrames(*engine, 30);
    EXPECT_EQ(probe->restarts, before);
}

TEST_F(RoutineTest, WaitsStandStillAtTimeScaleZeroAndResumeAfter) {
    probe->StartCoroutine("Steps", probe->Steps(0.5));
    StepFrames(*engine, 15);
    engine->SetTimeScale(0);
    StepFrames(*engine, 600);
    EXPECT_EQ(probe->trace.size(), 1u);
    EXPECT_DOUBLE_EQ(engine->DeltaTime(), 0.0);
    engine->SetTimeScale(1);
    // The 15 frames before the pause still count: 15 + 14 = 29 is one short of the half second,
    // and the 600 frames at scale zero add nothing.
    StepFrames(*engine, 14);
    EXPECT_EQ(probe->trace.size(), 1u);
    StepFrames(*engine, 1);
    EXPECT_EQ(probe->trace.back(), "second");
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    probe->StartCoroutine("Frames", probe->Frames());
    EXPECT_EQ(probe->trace.size(), 1u);
    StepFrames(*engine, 1);
    EXPECT_EQ(probe->trace.size(), 2u);
    StepFrames(*engine, 1);
    EXPECT_EQ(probe->trace.size(), 3u);
}

TEST_F(RoutineTest, SequencesDieWithTheirComponent) {
    probe->StartCoroutine("Steps", probe->Steps(0.1));
    engine->Destroy(probe->gameObject);
    // One frame is far less than the 0.1 second wait, so the sequence can be gone only because its
    // object was destroyed.
    StepFrames(*engine, 1);
    EXPECT_EQ(engine->Routines().Size(), 0u);
}

}  // namespace
}  // namespace om
