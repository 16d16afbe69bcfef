/*
 * Feeds command lines to the automation channel and checks its replies, the frames a command takes
 * and what the engine saw. The fixture plays the backend: Feed queues a line, BeforeFrame starts
 * or refuses it, Step runs the frame and AfterFrame lets it finish, in that order. Answers arrive
 * through a callback into replies, data lines first, then a closing ok or error line. Run does
 * this for one command, while tests that look between frames make the calls themselves.
 */
#include "platform/automation/Automation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/input/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiFactory.h"

namespace om {
namespace {

// The frame counts expected of the seconds command hold for this step.
constexpr double kFrame = 1.0 / 60.0;

// A plain engine with one scene: a camera, a canvas with a "Play" button that counts its
// clicks, and a hidden panel.
class AutomationTest : public ::testing::Test {
  protected:
    // Loads the scene before Automation is made, so paths resolve from the first command. The
    // callbacks hold this, so what they count and collect lives in the fixture. One test calls
    // SetUp again to start over.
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
            // What a player could not touch: beyond the right edge, see-through with no
            // label, scaled away.
            ui::MakeButton(canvas, "Offscreen",
                           {.position = {1000, 0},
                            .size = {280, 100},
                            .label = "Far",
                            .fontSize = 40,
                            .bSmallTarget = true});
            // Its centre, (270, 680) in pixels, is on the screen, so a refusal comes from its
            // alpha of 0 and the lack of a label, not from its position.
            ui::MakeButton(canvas, "Ghost",
                           {.position = {0, -400},
                            .size = {280, 100},
                            .fontSize = 40,
                            .color = Color{1, 1, 1, 0},
                            .bSmallTarget = true});
            // Scaled to zero it has no area to touch, although its centre (270, 180) is on the
            // screen.
            ui::MakeButton(canvas, "Flat",
                           {.position = {0, 600},
                            .size = {280, 100},
                            .label = "Flat",
                            .fontSize = 40,
                            .bSmallTarget = true})
                ->gameObject->localScale = glm::vec3(0.0f);
            // A coin in the world below the button, and a lid that can be put over it.
            for (const char* name : {"Coin", "Lid"}) {
                GameObject* o = e.CreateObject(name);
                // Three units below the centre at 96 pixels a unit gives (270, 480 + 288) = (270,
                // 768), the point quoted by the errors about a covered coin.
                o->localPosition = {0, -3, 0};
                auto* sprite = o->AddComponent<SpriteRenderer>();
                sprite->sprite = Sprite{"gen:disc", {0, 0, 100, 100}, 100};
                // Both sit on the same spot, so the higher order puts an active Lid on top of the
                // Coin.
                sprite->sortingOrder = name[0] == 'L' ? 5 : 1;
                o->AddComponent<Collider2D>()->radius = 0.5f;
                o->SetActive(name[0] == 'C');
            }
            // A panel over the whole screen, shown when a test needs it.
            ui::Panel(canvas, "Cover", {.size = {1080, 1920}, .color = Color{0, 0, 0, 0.5f}})
                ->SetActive(false);
        });
        engine->LoadSceneNow("Test");
        automation = std::make_unique<Automation>(
            *engine,
            [this](const std::string& path, std::string* why) {
                // The attempt is recorded before its outcome is decided, with the frame count at
                // the time of saving. The name fail.png plays a save that fails and hands its
                // reason back through why.
                shots.push_back({path, engine->FrameCount()});
                if (path == "fail.png")
                    *why = "disk full";
                return path != "fail.png";
            },
            [this](const std::string& line) { replies.push_back(line); });
    }

    // What Run collected. When no closing line comes within the frame limit, final stays empty, so
    // a command that hangs shows up as a failed comparison.
    struct Answer {
        std::vector<std::string> lines;  // before the final one
        std::string final;               // "ok" or "error: ..."
        int frames = 0;                  // frames run before the final line came
    };

    // Feeds one command and runs frames, as a backend does, until it is answered.
    Answer Run(const std::string& command, int maxFrames = 200) {
        replies.clear();
        automation->Feed(command);
        Answer answer;
        // A command is over when the newest reply is ok or starts with the error prefix; rfind
        // from position 0 tests just the start of the string.
        auto done = [&] {
            if (replies.empty())
                return false;
            const std::string& last = replies.back();
            return last == "ok" || last.rfind("error: ", 0) == 0;
        };
        for (;;) {
            // Tested for an answer before stepping too, because a command such as scene or a
            // refused tap is answered here with no frame run.
            automation->BeforeFrame();
            if (done() || answer.frames >= maxFrames)
                break;
            engine->Step(kFrame);
            ++answer.frames;
            automation->AfterFrame();
            if (done())
                break;
        }
        // Guards the end() - 1 below, which needs at least one reply.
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
        {"tap Canvas/Offscreen", "error: Canvas/Offscreen is off the screen (centre 770,480)", 0},
        {"tap Canvas/Ghost", "error: Canvas/Ghost is hidden", 0},
        {"tap Canvas/Flat", "error: Canvas/Flat is hidden", 0},
        {"tap Canvas/PlayBtn/Text", "ok", 2},  // its button, drawn behind it, takes the touch
        {"tap Coin", "ok", 2},
        {"tap \t Canvas/PlayBtn \f", "ok", 2},
        {"\fscene\v", "ok", 0},
        {"tapxy 540 10", "error: point 540 10 is off the 540x960 screen", 0},
        {"tapxy 10 -0.5", "error: point 10 -0.5 is off the 540x960 screen", 0},
        {"touches 10 20 30 960", "error: point 30 960 is off the 540x960 screen", 0},
        {"tapxy 10 inf", "error: bad point 10 inf", 0},
        {"frames 216001", "error: frames takes at most 216000 (an hour at 60 frames a second)", 0},
        {"frames 99999999999", "error: frames takes at most 216000", 0},
        {"frames 999999999999999999999999", "error: frames takes at most 216000", 0},
        {"frames +3", "error: frames needs a count", 0},
        {"frames 3 4", "error: frames needs a count", 0},
        {"seconds 1e300", "error: seconds takes at most 3600 (an hour)", 0},
        {"seconds 3600.01", "error: seconds takes at most 3600", 0},
        {"seconds inf", "error: seconds takes at most 3600", 0},
        {"seconds 1e400", "error: seconds takes at most 3600", 0},
        {"seconds nan", "error: seconds needs a duration", 0},
        {"seconds -1", "error: seconds needs a duration", 0},
        {"seconds 0", "ok", 0},
        {"seconds 0.016", "ok", 1},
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
        // One rule for numbers in every command: decimal, with a fraction or an exponent.
        {"frames 1e2", "ok", 100},
        {"frames 1.5", "error: frames needs a count", 0},
        {"frames 0x10", "error: frames needs a count", 0},
        {"tapxy 1e1 2E1", "ok", 2},
        {"tapxy 0x10 20", "error: bad point 0x10 20", 0},
        {"tapxy 10 +20", "error: bad point 10 +20", 0},
        {"touches 10 nan", "error: bad point 10 nan", 0},
        {"seconds 1e-1", "ok", 6},
        {"seconds 0x1", "error: seconds needs a duration", 0},
        {"seconds .5e", "error: seconds needs a duration", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Answer answer = Run(c.command);
        // Matches the start alone, so a case may give a short piece of a long message.
        EXPECT_EQ(answer.final.rfind(c.final, 0), 0u) << answer.final;
        EXPECT_EQ(answer.frames, c.frames);
    }
}

// A line past the bound, or with a NUL byte, is answered with one short error line that
// echoes its start, control bytes written out; nothing is touched, and the next command runs.
TEST_F(AutomationTest, AnOverlongLineOrANulByteIsOneShortErrorAndTheNextCommandRuns) {
    struct Case {
        std::string line;
        std::string answer;
    };
    // The 11 bytes in front of the x's push the line past the bound. The reply echoes the first 48
    // bytes, those 11 and 37 x's, and then three dots.
    const std::string longPath = "tap Canvas/" + std::string(Automation::kLongestLine, 'x');
    // The lengths 21 and 8 are passed because a string built from a bare literal would stop at the
    // NUL. Byte positions count from 1: the text before the first NUL is 18 bytes long, so the NUL
    // is byte 19.
    const Case cases[] = {
        {longPath, "error: the line is longer than 1048576 bytes: tap Canvas/" +
                       std::string(37, 'x') + "..."},
        {std::string("tap Canvas/PlayBtn\0/x", 21),
         "error: a NUL byte at byte 19: tap Canvas/PlayBtn\\0/x"},
        {std::string("fly\x1b[2J\0", 8), "error: a NUL byte at byte 8: fly\\x1b[2J\\0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Answer answer = Run(c.line);
        EXPECT_TRUE(answer.lines.empty());
        EXPECT_EQ(answer.final, c.answer);
        EXPECT_EQ(answer.frames, 0);
        EXPECT_EQ(Run("scene").final, "ok");
    }
    EXPECT_EQ(clicks, 0);
}

TEST_F(AutomationTest, ListShowsActiveObjectsWithPathRectLabelAndState) {
    Answer answer = Run("list");
    ASSERT_EQ(answer.final, "ok");
    const std::string* button = nullptr;
    // The tab in the prefix keeps the button's line apart from that of its child, whose path
    // begins the same way.
    for (const auto& line : answer.lines) {
        if (line.rfind("Canvas/PlayBtn\t", 0) == 0)
            button = &line;
        EXPECT_EQ(line.find("Hidden"), std::string::npos) << "inactive objects are not listed";
    }
    ASSERT_NE(button, nullptr);
    // The rect is in pixels from the top left: 280 x 100 units halve to 140 x 50, and the centre
    // (270, 480) less half of that gives 200,455. The text is reported on the button although the
    // label is a child object.
    EXPECT_EQ(*button, "Canvas/PlayBtn\ttag=\trect=200,455,140,50\ttext=Play\talpha=1.00 button");
    bool label = false;
    for (const auto& line : answer.lines)
        label = label || line.rfind("Canvas/PlayBtn/Text\t", 0) == 0;
    EXPECT_TRUE(label);
    EXPECT_EQ(Run("scene").lines, std::vector<std::string>{"Test"});
}

// Steps by hand to see the state between press and release, which Run would pass over.
TEST_F(AutomationTest, TapClicksOnceAndIsAnsweredAfterTheRelease) {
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

// Numbers are read in pairs, so this line is three points that go down in one frame and lift in
// the next.
TEST_F(AutomationTest, TouchesGoDownTogetherWithTheirOwnFingers) {
    automation->Feed("touches 100 200 300 400 50 60");
    automation->BeforeFrame();
    engine->Step(kFrame);
    const auto& touches = engine->Input().Touches();
    ASSERT_EQ(touches.size(), 3u);
    for (size_t i = 0; i < touches.size(); ++i) {
        EXPECT_EQ(touches[i].phase, TouchPhase::Began);
        // Comparing each finger with those before it covers each pair once.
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

// Six lines give five replies: both waits and quit one ok each, scene its name and an ok, the
// blank line and the comment nothing. The 2 + 1 frames of the waits are the whole run, since scene
// and quit cost none.
TEST_F(AutomationTest, CommandsRunInOrderBehindAWait) {
    for (const char* line : {"frames 2", "scene", "  ", "# a comment", "frames 1", "quit"}) {
        automation->Feed(line);
    }
    int frames = 0;
    while (!automation->QuitRequested() && frames < 10) {
        automation->BeforeFrame();
        // BeforeFrame may have taken quit, and then no further frame is to run; stepping anyway
        // would make the count 4.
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
    // Read before the command is fed, since Run steps the engine.
    uint64_t before = engine->FrameCount();
    Answer shot = Run("screenshot shot.png");
    EXPECT_EQ(shot.final, "ok");
    EXPECT_EQ(shot.frames, 1);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].first, "shot.png");
    EXPECT_EQ(shots[0].second, before + 1) << "saved after the next frame, not before it";
    // The reason that the callback wrote to why ends the reply, after the path.
    EXPECT_EQ(Run("screenshot fail.png").final, "error: cannot save fail.png: disk full");
}

TEST_F(AutomationTest, LogGivesTheLinesSinceTheLastCall) {
    // Takes whatever was logged during setup, so the next call returns just the two entries below.
    Run("log");
    engine->Log("first");
    engine->Log("second\nhalf");
    // A line break inside an entry comes back as a backslash and an n. Replies are line based, so
    // one entry must stay one line.
    EXPECT_EQ(Run("log").lines, (std::vector<std::string>{"first", "second\\nhalf"}));
    EXPECT_TRUE(Run("log").lines.empty());
}

// PathOf gives back the path that FindByPath took. A name that is not at a root, or an empty path,
// finds nothing.
TEST_F(AutomationTest, PathsNameTheChainFromTheRoot) {
    GameObject* label = Automation::FindByPath(*engine, "Canvas/PlayBtn/Text");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Parent()->name, "PlayBtn");
    EXPECT_EQ(Automation::PathOf(*label), "Canvas/PlayBtn/Text");
    EXPECT_EQ(Automation::FindByPath(*engine, "PlayBtn"), nullptr) << "paths start at a root";
    EXPECT_EQ(Automation::FindByPath(*engine, ""), nullptr);
}

// Such lines are dropped without a reply and leave nothing pending, so the channel is idle after
// one BeforeFrame, with no frame run.
TEST_F(AutomationTest, LinesOfWhiteSpaceAloneAreSkippedWhateverTheirKind) {
    for (const char* line : {"\f", "\v", " \t\f\v\r ", "\r", ""})
        automation->Feed(line);
    automation->BeforeFrame();
    EXPECT_TRUE(replies.empty());
    EXPECT_TRUE(automation->Idle());
}

// A tap is checked against what lies on top at the object's centre. The canvas panel beats both
// the button and the coin in the world, the lid beats the coin by its sorting order, and an object
// does not count as its own cover.
TEST_F(AutomationTest, ATapOnSomethingCoveredIsRefusedAndTouchesNothing) {
    struct Case {
        const char* show;  // the object put in the way
        const char* tap;
        std::string final;
    } cases[] = {
        {"Canvas/Cover", "tap Canvas/PlayBtn",
         "error: Canvas/PlayBtn is covered by Canvas/Cover (centre 270,480)"},
        {"Canvas/Cover", "tap Coin", "error: Coin is covered by Canvas/Cover (centre 270,768)"},
        {"Lid", "tap Coin", "error: Coin is covered by Lid (centre 270,768)"},
        {"Lid", "tap Lid", "ok"},
        {"Canvas/Cover", "tap Canvas/Cover", "ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tap + std::string(" under ") + c.show);
        GameObject* in = Automation::FindByPath(*engine, c.show);
        ASSERT_NE(in, nullptr);
        in->SetActive(true);
        Answer answer = Run(c.tap);
        EXPECT_EQ(answer.final, c.final);
        EXPECT_EQ(answer.frames, c.final == "ok" ? 2 : 0);
        // One more frame, as a touch queued by a refused tap would first show up here as Began.
        engine->Step(kFrame);
        for (const auto& t : engine->Input().Touches())
            EXPECT_NE(t.phase, TouchPhase::Began) << "a refused tap puts no touch down";
        // The cases share one scene, so the object in the way is hidden again before the next.
        in->SetActive(false);
    }
    EXPECT_EQ(clicks, 0);
}

// The seconds command counts game time, which a scale of 0 stops, so its wait would have no end.
// The frames command counts steps and is not affected.
TEST_F(AutomationTest, SecondsRefuseToWaitWhileGameTimeStandsStill) {
    engine->SetTimeScale(0);
    Answer still = Run("seconds 1");
    EXPECT_EQ(still.final, "error: game time stands still (time scale 0); use frames");
    EXPECT_EQ(still.frames, 0);
    EXPECT_EQ(Run("frames 3").frames, 3) << "frames pass at any time scale";

    // Game time that stops during the wait ends it as well.
    engine->SetTimeScale(1);
    replies.clear();
    automation->Feed("seconds 1");
    // Ten frames are a sixth of the second asked for, so the wait is still open when time stops.
    for (int i = 0; i < 10; ++i) {
        automation->BeforeFrame();
        engine->Step(kFrame);
        automation->AfterFrame();
    }
    EXPECT_TRUE(replies.empty());
    engine->SetTimeScale(0);
    // A single frame without game time is enough to end the wait with an error.
    automation->BeforeFrame();
    engine->Step(kFrame);
    automation->AfterFrame();
    EXPECT_EQ(replies, std::vector<std::string>{
                           "error: game time stopped during the wait (time scale 0); use frames"});
    EXPECT_TRUE(automation->Idle());
}

// 216000 is 3600 seconds at 60 frames a second, the largest count accepted. No frame is stepped:
// Abandon answers the pending wait with the reason it is given, and after that no frame is wanted.
TEST_F(AutomationTest, TheLongestWaitIsTakenAndCanBeAbandoned) {
    automation->Feed("frames 216000");
    automation->BeforeFrame();
    EXPECT_TRUE(automation->WantsFrame());
    EXPECT_TRUE(replies.empty());
    automation->Abandon("the run ended");
    EXPECT_EQ(replies, std::vector<std::string>{"error: the run ended"});
    EXPECT_FALSE(automation->WantsFrame());
}

// In real time a wait nobody waits for ends early; in lockstep every command runs in order.
TEST_F(AutomationTest, QuitOrTheEndOfInputCutsAWaitShortOnlyInRealTime) {
    // The frames field is how many had run when the loop stopped. In real time a wait with nothing
    // but quit or the end of input behind it is cut at once, at 0 frames. With scene queued next,
    // the wait runs its full 3 frames although quit comes later.
    struct Case {
        bool realTime;
        std::vector<std::string> lines;
        bool endInput;
        std::vector<std::string> replies;
        int frames;
    } cases[] = {
        {true, {"frames 100000", "quit"}, false, {"error: cut short by quit", "ok"}, 0},
        {true, {"frames 100000"}, true, {"error: cut short: the input ended"}, 0},
        {true, {"frames 3", "scene", "quit"}, true, {"ok", "Test", "ok", "ok"}, 3},
        {false, {"frames 3", "quit"}, true, {"ok", "ok"}, 3},
        {false, {"frames 3"}, true, {"ok"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.lines));
        // Builds a new engine and Automation, so that real time, quit and the end of input do not
        // carry over between cases. SetUp leaves replies alone, which is why they are cleared
        // separately.
        SetUp();
        replies.clear();
        automation->SetRealTime(c.realTime);
        for (const auto& line : c.lines)
            automation->Feed(line);
        if (c.endInput)
            automation->EndOfInput();
        int frames = 0;
        for (; frames < 50; ++frames) {
            automation->BeforeFrame();
            // Cases without a quit line leave the loop by wanting no more frames.
            if (automation->QuitRequested() || !automation->WantsFrame())
                break;
            engine->Step(kFrame);
            automation->AfterFrame();
        }
        EXPECT_EQ(replies, c.replies);
        EXPECT_EQ(frames, c.frames);
    }
}

// Unlike a wait, a tap runs both its frames even with quit and the end of input behind it. Cutting
// it between them would leave a finger down.
TEST_F(AutomationTest, ATapIsNeverCutShortAndAlwaysLiftsItsTouch) {
    automation->SetRealTime(true);
    for (const char* line : {"tap Canvas/PlayBtn", "quit"})
        automation->Feed(line);
    automation->EndOfInput();
    int frames = 0;
    for (; frames < 10; ++frames) {
        automation->BeforeFrame();
        if (automation->QuitRequested())
            break;
        engine->Step(kFrame);
        automation->AfterFrame();
    }
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(replies, (std::vector<std::string>{"ok", "ok"}));
    // Quit stops the loop before another Step, so the lifted touch is still listed, as Ended.
    ASSERT_EQ(engine->Input().TouchCount(), 1);
    EXPECT_EQ(engine->Input().Touches()[0].phase, TouchPhase::Ended);
}

// A point adds at most 8 bytes, so 50000 of them stay near 400000 bytes, within the longest line
// allowed. The modulo keeps x below 540 and y below 960, because a single point off the screen
// would refuse the command.
TEST_F(AutomationTest, ManyTouchesGoDownAndUpInOneFrameEach) {
    constexpr int kPoints = 50000;
    std::string line = "touches";
    for (int i = 0; i < kPoints; ++i)
        line.append(" ")
            .append(std::to_string(i % 540))
            .append(" ")
            .append(std::to_string(i % 960));
    automation->Feed(line);
    automation->BeforeFrame();
    engine->Step(kFrame);
    const auto& touches = engine->Input().Touches();
    ASSERT_EQ(touches.size(), static_cast<size_t>(kPoints));
    // Fingers are numbered from 0 in the order given. The last point, number 49999, lies at (319,
    // 79).
    EXPECT_EQ(touches.back().fingerId, kPoints - 1);
    EXPECT_EQ(touches.back().position, glm::vec2((kPoints - 1) % 540, (kPoints - 1) % 960));
    automation->AfterFrame();
    automation->BeforeFrame();
    engine->Step(kFrame);
    int ended = 0;
    for (const auto& t : engine->Input().Touches())
        ended += t.phase == TouchPhase::Ended;
    EXPECT_EQ(ended, kPoints);
    automation->AfterFrame();
    EXPECT_EQ(replies, std::vector<std::string>{"ok"});
}

TEST_F(AutomationTest, LogHandsOutEveryLineOnceAndSaysWhatTheBoundedLogDropped) {
    Run("log");
    engine->Log("early");
    EXPECT_EQ(Run("log").lines, std::vector<std::string>{"early"});
    // More lines than the log keeps, between two reads.
    const int kLines = 3 * static_cast<int>(Engine::kLogKept) + 7;
    for (int i = 0; i < kLines; ++i)
        engine->Log("line " + std::to_string(i));
    // The log may hold up to twice kLogKept lines and has to keep at least kLogKept, so the checks
    // below take the real count from the reply instead of assuming one.
    EXPECT_LE(engine->LogLines().size(), 2 * Engine::kLogKept);
    std::vector<std::string> lines = Run("log").lines;
    ASSERT_FALSE(lines.empty());
    // One reply line is the notice about dropped lines, the rest are log entries.
    size_t kept = lines.size() - 1;
    EXPECT_GE(kept, Engine::kLogKept);
    EXPECT_EQ(lines[0], "log: " + std::to_string(kLines - kept) + " older lines were dropped");
    EXPECT_EQ(lines[1], "line " + std::to_string(kLines - kept));
    EXPECT_EQ(lines.back(), "line " + std::to_string(kLines - 1));
    engine->Log("late");
    // The notice is not repeated once the loss has been reported.
    EXPECT_EQ(Run("log").lines, std::vector<std::string>{"late"});
}

}  // namespace
}  // namespace om

namespace om {
namespace {

// The steps build on each other: without a focused field both commands are refused, a tap gives
// the field the keyboard, and enter takes it away again.
TEST_F(AutomationTest, TypeAndKeyGoToTheFieldWithTheKeyboardAsAPlayerTypes) {
    EXPECT_EQ(Run("type ABCD").final, "error: type: no text field has the keyboard");
    TextField* field = ui::MakeTextField(engine->Find("Canvas"), "Field", {.position = {0, 300}});
    EXPECT_EQ(Run("frames 1").final, "ok");
    EXPECT_EQ(Run("tap Canvas/Field").final, "ok");
    ASSERT_TRUE(field->Focused());

    Answer typed = Run("type  two words ");
    EXPECT_EQ(typed.final, "ok");
    EXPECT_EQ(typed.frames, 1) << "answered after the frame that took it";
    EXPECT_EQ(field->Value(), "two words") << "the rest of the line, its inner space kept";
    // Backspace takes the last letter, home moves the caret to the front, and the next typed sign
    // lands there, which gives the value checked below.
    EXPECT_EQ(Run("key backspace").final, "ok");
    EXPECT_EQ(Run("key home").final, "ok");
    EXPECT_EQ(Run("type >").final, "ok");
    EXPECT_EQ(field->Value(), ">two word");
    EXPECT_EQ(Run("key escape").final,
              "error: key needs one of backspace, delete, left, right, home, end, enter");
    EXPECT_EQ(Run("type").final, "error: type needs text");
    // Enter releases the keyboard, so the same key is refused the second time.
    EXPECT_EQ(Run("key enter").final, "ok");
    EXPECT_FALSE(field->Focused());
    EXPECT_EQ(Run("key enter").final, "error: key: no text field has the keyboard");
}

}  // namespace
}  // namespace om
