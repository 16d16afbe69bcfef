/*
 * Drives a real engine through text commands and checks the replies, the frames each command takes
 * and the effect on the scene. A command is fed as a line; BeforeFrame, Engine::Step and
 * AfterFrame then run in that order for each frame until a final "ok" or "error: ..." reply
 * arrives. Run does this for a whole command, while the tests that must look between press and
 * release step by hand. Replies and saved screenshots reach the tests through callbacks that
 * append to the fixture's lists.
 */
#include "platform/Automation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/AudioDevice.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/UiFactory.h"

namespace om {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A plain engine with one scene: a camera, a canvas with a "Play" button that counts its
// clicks, and a hidden panel.
class AutomationTest : public ::testing::Test {
  protected:
    // Builds the engine on in-memory preferences and a logging audio device, so no test depends on
    // stored settings or sound. The automation refers to the engine, so it is created after it
    // and, being declared later, is destroyed first.
    void SetUp() override {
        EngineServices s;
        std::string error;
        s.prefs = PrefStore::Open(":memory:", &error);
        s.audio = std::make_unique<LoggingAudioDevice>();
        s.assets = std::make_unique<Assets>(".");
        engine = std::make_unique<Engine>(std::move(s));
        engine->SetScreenSize(540, 960);
        engine->RegisterScene("Test", [this](Engine& e) {
            GameObject* camera = e.CreateObject("Main Camera");
            camera->tag = "MainCamera";
            camera->AddComponent<Camera>();
            GameObject* canvas = ui::Canvas();
            // 280 x 100 canvas units at the centre: 140 x 50 pixels on a 540 x 960 screen.
            Button* play = ui::MakeButton(canvas, "PlayBtn",
                                          {.size = {280, 100},
                                           .label = "Play",
                                           .fontSize = 40,
                                           .color = Color::Rgba8(30, 140, 60),
                                           .bSmallTarget = true});
            play->AddListener([this] { ++clicks; });
            ui::Panel(canvas, "Hidden", {.position = {0, 400}, .size = {100, 100}})
                ->SetActive(false);
        });
        engine->LoadSceneNow("Test");
        automation = std::make_unique<Automation>(
            *engine,
            [this](const std::string& path, std::string* why) {
                // Notes the frame count at the moment of saving, which lets a test tell which
                // frame was captured. The path "fail.png" plays a save that fails and gives its
                // reason.
                shots.push_back({path, engine->FrameCount()});
                if (path == "fail.png")
                    *why = "disk full";
                return path != "fail.png";
            },
            [this](const std::string& line) { replies.push_back(line); });
    }

    struct Answer {
        std::vector<std::string> lines;  // before the final one
        std::string final;               // "ok" or "error: ..."
        int frames = 0;                  // frames run before the final line came
    };

    // Feeds one command and runs frames, as a backend does, until it is answered.
    Answer Run(const std::string& command, int maxFrames = 200) {
        // Forgets earlier replies first, so the final line found below belongs to this command.
        replies.clear();
        automation->Feed(command);
        Answer answer;
        auto done = [&] {
            if (replies.empty())
                return false;
            const std::string& last = replies.back();
            return last == "ok" || last.rfind("error: ", 0) == 0;
        };
        for (;;) {
            // A command that needs no frame is answered here, before any step, and so counts 0
            // frames. A tap counts 2, because its answer comes in the BeforeFrame that follows the
            // release. If maxFrames runs out, final stays empty and matches neither kind of
            // answer.
            automation->BeforeFrame();
            if (done() || answer.frames >= maxFrames)
                break;
            engine->Step(kFrame);
            ++answer.frames;
            automation->AfterFrame();
            if (done())
                break;
        }
        if (done()) {
            answer.final = replies.back();
            answer.lines.assign(replies.begin(), replies.end() - 1);
        }
        return answer;
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<Automation> automation;
    std::vector<std::string> replies;
    std::vector<std::pair<std::string, uint64_t>> shots;
    int clicks = 0;
};

TEST_F(AutomationTest, AnswersEachCommandAfterTheFramesItNeeds) {
    struct Case {
        std::string command;
        std::string final;  // "ok", or the start of the error
        int frames;
    } cases[] = {
        {"scene", "ok", 0},
        {"frames 0", "ok", 0},
        {"frames 3", "ok", 3},
        {"seconds 0.5", "ok", 30},  // 30 frames of 1/60 s make half a second
        {"tap Canvas/PlayBtn", "ok", 2},
        {"tapxy 10 20", "ok", 2},
        {"touches 10 20 30 40", "ok", 2},
        {"tap Canvas/Nowhere", "error: no object Canvas/Nowhere", 0},
        {"tap Canvas/Hidden", "error: Canvas/Hidden is not active", 0},
        {"tap", "error: ", 0},
        {"tapxy 10", "error: ", 0},
        {"tapxy 10 20 30 40", "error: ", 0},
        {"touches 10 20 30", "error: ", 0},
        {"touches ten 20", "error: bad point", 0},
        {"frames -2", "error: ", 0},
        {"frames many", "error: ", 0},
        {"seconds", "error: ", 0},
        {"screenshot", "error: ", 0},
        {"fly away", "error: unknown command fly", 0},
    };
    // The cases share one engine and run in order, so each also shows that the command before it
    // left the queue free. A search from position 0 tests for a prefix, which lets a case give
    // only the start of an error.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Answer answer = Run(c.command);
        EXPECT_EQ(answer.final.rfind(c.final, 0), 0u) << answer.final;
        EXPECT_EQ(answer.frames, c.frames);
    }
}

TEST_F(AutomationTest, ListShowsActiveObjectsWithPathRectLabelAndState) {
    Answer answer = Run("list");
    ASSERT_EQ(answer.final, "ok");
    const std::string* button = nullptr;
    for (const auto& line : answer.lines) {
        if (line.rfind("Canvas/PlayBtn\t", 0) == 0)
            button = &line;
        EXPECT_EQ(line.find("Hidden"), std::string::npos) << "inactive objects are not listed";
    }
    ASSERT_NE(button, nullptr);
    // The button is 140 x 50 pixels around the screen centre (270, 480), so its corner is at 270 -
    // 70 = 200 and 480 - 25 = 455.
    EXPECT_EQ(*button, "Canvas/PlayBtn\ttag=\trect=200,455,140,50\ttext=Play\talpha=1.00 button");
    bool label = false;
    for (const auto& line : answer.lines)
        label = label || line.rfind("Canvas/PlayBtn/Text\t", 0) == 0;
    EXPECT_TRUE(label);
    EXPECT_EQ(Run("scene").lines, std::vector<std::string>{"Test"});
}

TEST_F(AutomationTest, TapClicksOnceAndIsAnsweredAfterTheRelease) {
    // Steps by hand to see both halves of the tap: the first frame holds the pointer down, the
    // second releases it and clicks, and the reply comes only before a third.
    automation->Feed("tap Canvas/PlayBtn");
    automation->BeforeFrame();
    engine->Step(kFrame);
    EXPECT_TRUE(engine->Input().PointerDown());
    EXPECT_EQ(engine->Input().PointerPosition(), glm::vec2(270, 480));
    ASSERT_EQ(engine->Input().TouchCount(), 1);
    EXPECT_EQ(engine->Input().Touches()[0].fingerId, 0);
    EXPECT_EQ(clicks, 0) << "a click needs the release";
    automation->AfterFrame();
    automation->BeforeFrame();
    EXPECT_TRUE(replies.empty()) << "answered before the release frame ran";
    engine->Step(kFrame);
    EXPECT_TRUE(engine->Input().PointerUp());
    EXPECT_EQ(clicks, 1);
    automation->AfterFrame();
    automation->BeforeFrame();
    EXPECT_EQ(replies, std::vector<std::string>{"ok"});
    EXPECT_TRUE(automation->Idle());
}

TEST_F(AutomationTest, TouchesGoDownTogetherWithTheirOwnFingers) {
    // Six numbers make three points. All must begin in the same frame with different finger ids,
    // and end together in the next one.
    automation->Feed("touches 100 200 300 400 50 60");
    automation->BeforeFrame();
    engine->Step(kFrame);
    const auto& touches = engine->Input().Touches();
    ASSERT_EQ(touches.size(), 3u);
    for (size_t i = 0; i < touches.size(); ++i) {
        EXPECT_EQ(touches[i].phase, TouchPhase::Began);
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(touches[i].fingerId, touches[j].fingerId);
    }
    EXPECT_EQ(touches[1].position, glm::vec2(300, 400));
    automation->AfterFrame();
    automation->BeforeFrame();
    engine->Step(kFrame);
    for (const auto& t : engine->Input().Touches())
        EXPECT_EQ(t.phase, TouchPhase::Ended);
}

TEST_F(AutomationTest, CommandsRunInOrderBehindAWait) {
    // The blank line and the comment get no reply. The other four each end in "ok", and scene adds
    // its "Test" line before its own, which gives the five replies below.
    for (const char* line : {"frames 2", "scene", "  ", "# a comment", "frames 1", "quit"}) {
        automation->Feed(line);
    }
    int frames = 0;
    while (!automation->QuitRequested() && frames < 10) {
        automation->BeforeFrame();
        // Checked again because the quit can be reached in BeforeFrame. Stepping after it would
        // count a fourth frame, where the two waits add up to 2 + 1 = 3.
        if (automation->QuitRequested())
            break;
        engine->Step(kFrame);
        ++frames;
        automation->AfterFrame();
    }
    EXPECT_EQ(replies, (std::vector<std::string>{"ok", "Test", "ok", "ok", "ok"}));
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(automation->QuitRequested());
}

TEST_F(AutomationTest, ScreenshotWaitsForTheRenderedFrameAndReportsFailure) {
    uint64_t before = engine->FrameCount();
    Answer shot = Run("screenshot shot.png");
    EXPECT_EQ(shot.final, "ok");
    EXPECT_EQ(shot.frames, 1);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].first, "shot.png");
    EXPECT_EQ(shots[0].second, before + 1) << "saved after the next frame, not before it";
    EXPECT_EQ(Run("screenshot fail.png").final, "error: cannot save fail.png: disk full");
}

TEST_F(AutomationTest, LogGivesTheLinesSinceTheLastCall) {
    // Empties the log of whatever the setup wrote, so the next call returns just the two entries
    // made here. A line break inside an entry comes back as a backslash and an n, which keeps one
    // entry on one reply line.
    Run("log");
    engine->Log("first");
    engine->Log("second\nhalf");
    EXPECT_EQ(Run("log").lines, (std::vector<std::string>{"first", "second\\nhalf"}));
    EXPECT_TRUE(Run("log").lines.empty());
}

TEST_F(AutomationTest, PathsNameTheChainFromTheRoot) {
    // FindByPath and PathOf are inverses here: the path that finds the button's label is the one
    // it reports. A name below the root does not match by itself, and an empty path finds nothing.
    GameObject* label = Automation::FindByPath(*engine, "Canvas/PlayBtn/Text");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Parent()->name, "PlayBtn");
    EXPECT_EQ(Automation::PathOf(*label), "Canvas/PlayBtn/Text");
    EXPECT_EQ(Automation::FindByPath(*engine, "PlayBtn"), nullptr) << "paths start at a root";
    EXPECT_EQ(Automation::FindByPath(*engine, ""), nullptr);
}

}  // namespace
}  // namespace om
