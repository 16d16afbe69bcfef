// The engine's side of a recording: what a recorder sees of each frame and of the changes
// between frames, and a second engine fed that recording living the same frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/replay/Playback.h"
#include "platform/replay/Recorder.h"
#include "unit/platform/EngineFixture.h"

namespace om {
namespace {

using testing::MakeEngine;

// Writes what the engine tells it each frame, and what came between frames.
class Diary : public Component {
  public:
    void Update() override {
        const Engine& e = Engine::Get();
        const InputState& in = e.Input();
        std::string line = "frame " + std::to_string(e.FrameCount()) + " dt " +
                           std::to_string(e.DeltaTime()) + " size " +
                           std::to_string(e.ScreenWidth()) + "x" + std::to_string(e.ScreenHeight());
        if (in.PointerDown())
            line += " down " + std::to_string(in.PointerPosition().x);
        if (in.BackPresses())
            line += " back";
        lines.push_back(line + " touches " + std::to_string(in.TouchCount()));
    }
    void OnApplicationPause(bool paused) override { lines.push_back(paused ? "pause" : "resume"); }
    void OnScreenSizeChanged() override { lines.push_back("resized"); }
    // Takes the back key, which would otherwise end the run.
    bool OnBack() override {
        lines.push_back("back");
        return true;
    }
    std::vector<std::string> lines;
};

Diary* Boot(Engine& e) {
    e.RegisterScene("S", [](Engine& en) { en.CreateObject("diary")->AddComponent<Diary>(); });
    e.LoadSceneNow("S");
    return e.Find("diary")->GetComponent<Diary>();
}

InputEvent Down(float x) {
    InputEvent e;
    e.position = {x, 5};
    return e;
}

TEST(Recorder, AFedEngineLivesTheRecordedFramesAndChangesInOrder) {
    Recording recording;
    std::vector<std::string> original;
    {
        auto engine = MakeEngine();
        Diary* diary = Boot(*engine);
        Recorder recorder(*engine, Recording::Kind::Session);
        engine->Step(0.016);
        engine->QueueInput(Down(40));
        engine->SetScreenSize(720, 1280);
        engine->Step(0.021);
        engine->SetApplicationPaused(true);
        engine->SetApplicationPaused(false);
        InputEvent back;
        back.type = InputEvent::Type::Back;
        engine->QueueInput(back);
        engine->Step(2.5);  // a window that slept until the next input
        recorder.Note("done");
        recording = recorder.Take();
        engine->Step(0.016);  // after Take: not recorded
        original = diary->lines;
        original.pop_back();
    }
    ASSERT_EQ(recording.frames.size(), 3u);
    EXPECT_EQ(recording.frames[1].changes.size(), 1u);
    EXPECT_EQ(recording.frames[2].changes.size(), 2u);
    EXPECT_EQ(recording.notes, (std::vector<Recording::Note>{{3, "done"}}));
    ASSERT_TRUE(recording.store);  // the store was open from the start
    EXPECT_TRUE(recording.bStoreOpenAtStart);

    auto engine = MakeEngine();
    Diary* diary = Boot(*engine);
    Playback playback(recording);
    engine->SetFeed(&playback);
    EXPECT_EQ(engine->QuietFor(), 0);
    for (int i = 0; i < 3; ++i) {
        // What the backend hands in meanwhile is left aside: the recording's frames rule.
        engine->QueueInput(Down(99));
        engine->SetScreenSize(100, 100);
        engine->SetApplicationPaused(true);
        engine->Step(1.0);
    }
    EXPECT_EQ(diary->lines, original);
    EXPECT_FALSE(engine->QuitRequested());
    engine->Step(1.0);
    EXPECT_TRUE(engine->QuitRequested()) << "a feed that ran dry ends the run";
    EXPECT_EQ(diary->lines, original);
}

TEST(Recorder, AStoreOpenedLaterIsCopiedWhenItOpensAndOpensAgainThere) {
    EngineServices s;
    s.openPrefs = [] {
        std::string why;
        auto store = PrefStore::Open(":memory:", &why);
        store->SetString("Tutorial", "TRUE");
        return store;
    };
    s.audio = std::make_unique<LoggingAudioDevice>();
    Engine engine(std::move(s));
    Recorder recorder(engine, Recording::Kind::Session);
    engine.Step(0.016);
    engine.OpenPrefs();  // as a window does after its first frame
    engine.Step(0.016);
    const Recording& r = recorder.Get();
    ASSERT_TRUE(r.store);
    EXPECT_FALSE(r.bStoreOpenAtStart);
    ASSERT_EQ(r.store->values.size(), 1u);
    EXPECT_EQ(r.store->values[0].s, "TRUE");
    ASSERT_EQ(r.frames[1].changes.size(), 1u);
    EXPECT_EQ(r.frames[1].changes[0].kind, FrameChange::Kind::OpenPrefs);
}

}  // namespace
}  // namespace om
