/*
 * Boots the game on a headless backend and lets a test play it frame by frame. The constructors
 * differ in the data folder and the pretended device, and all end in Boot, which makes the
 * backend, registers the scenes and loads the title scene. Input is queued on the backend and
 * takes effect in the frames that Step then runs, so game time moves only when the test asks. The
 * lookups read the engine's state as it stands between frames.
 */
#include "TestGame.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "platform/audio/AudioDevice.h"
#include "platform/automation/Automation.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/render/ScreenGeometry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "records/InstallSettings.h"
#include "scenes/Scenes.h"

#ifndef ONEMATCH_TEST_ASSETS
#error "ONEMATCH_TEST_ASSETS must name the build's asset folder"
#endif

namespace om {

// Only this constructor sets ownDir, so only its folder is removed at the end. The others work in
// the caller's folder, made if it is missing.
TestGame::TestGame(uint64_t seed) : ownDir(std::make_unique<TempDir>("onematch-test")) {
    dataDir = ownDir->Path();
    Boot(seed, false, SystemLocale{}, Device{});
}

TestGame::TestGame(const std::string& dir, uint64_t seed, bool bStoreAfterFirstFrame)
    : dataDir(dir) {
    std::filesystem::create_directories(dataDir);
    Boot(seed, bStoreAfterFirstFrame, SystemLocale{}, Device{});
}

TestGame::TestGame(const std::string& dir, const Device& device, uint64_t seed) : dataDir(dir) {
    std::filesystem::create_directories(dataDir);
    Boot(seed, false, SystemLocale{}, device);
}

TestGame::TestGame(const std::string& dir, uint64_t seed, Connector connect) : dataDir(dir) {
    std::filesystem::create_directories(dataDir);
    Boot(seed, false, SystemLocale{}, Device{}, std::move(connect));
}

TestGame::TestGame(const std::string& dir, const SystemLocale& locale, uint64_t seed,
                   bool bStoreAfterFirstFrame)
    : dataDir(dir) {
    std::filesystem::create_directories(dataDir);
    Boot(seed, bStoreAfterFirstFrame, locale, Device{});
}

// Reads dataDir, so a constructor has to set it before calling this.
void TestGame::Boot(uint64_t seed, bool bStoreAfterFirstFrame, const SystemLocale& locale,
                    const Device& device, Connector connect) {
    HeadlessConfig config;
    config.locale = locale;
    config.connect = std::move(connect);
    config.bStoreAfterFirstFrame = bStoreAfterFirstFrame;
    config.bHaptics = device.bHaptics;
    config.bPrefersReducedMotion = device.bReducedMotion;
    config.dataDir = dataDir;
    config.assetDir = ONEMATCH_TEST_ASSETS;
    config.seed = seed;
    config.games = CurrentInstallSettings().Games();
    std::string error;
    backend = HeadlessBackend::Create(config, &error);
    // Throwing from a constructor skips ~TestGame, but the members already built are destroyed, so
    // a temporary folder still goes.
    if (!backend)
        throw std::runtime_error("cannot boot the game: " + error);
    // The scenes are registered first because the title scene is then loaded by its name.
    RegisterAllScenes(backend->GetEngine());
    backend->GetEngine().LoadSceneNow(kTitleScene);
}

TestGame::~TestGame() {
    // The store closes before its folder goes.
    backend.reset();
}

const std::vector<std::string>& TestGame::Buzzes() const {
    return backend->Buzzes().Buzzes();
}

// Does nothing for a folder the caller gave, since that one stays anyway.
void TestGame::KeepDataDir() {
    if (ownDir)
        ownDir->Keep();
}

void TestGame::Step(int frames) {
    backend->Step(frames);
}

// Part of a frame counts as a whole one: at 60 frames a second, 0.51 s is 30.6 frames and runs 31.
void TestGame::StepSeconds(double seconds) {
    // The small slack keeps 0.5 s at 30 frames despite rounding.
    Step(static_cast<int>(std::ceil(seconds / backend->FrameSeconds() - 1e-6)));
}

// With 0.05 s at 60 frames a second this runs at most 3 frames and checks 4 times. With 0 s it
// checks once and runs none.
bool TestGame::RunUntil(const std::function<bool()>& predicate, double maxSeconds) {
    long frames = std::lround(std::ceil(maxSeconds / backend->FrameSeconds() - 1e-6));
    for (long i = 0; i < frames; ++i) {
        if (predicate())
            return true;
        Step();
    }
    // The loop checks before each frame, so this check is the one that sees what the last frame
    // did.
    return predicate();
}

// All points go down, a frame runs, all go up, and another frame runs, so every press costs two
// frames of game time.
void TestGame::Press(const std::vector<glm::vec2>& pixels, bool touch, bool pointer) {
    for (auto type : {InputEvent::Type::Down, InputEvent::Type::Up}) {
        for (size_t i = 0; i < pixels.size(); ++i) {
            InputEvent e;
            e.type = type;
            // Each finger has its index as id, the same for down and up, which pairs the two
            // events. A press without touch has -1.
            e.id = touch ? static_cast<int64_t>(i) : -1;
            e.position = pixels[i];
            e.touch = touch;
            // There is only one pointer, so with several fingers it follows the first.
            e.pointer = pointer && i == 0;
            backend->QueueInput(e);
        }
        Step();
    }
}

bool TestGame::Tap(const std::string& objectNameOrPath) {
    GameObject* object = Find(objectNameOrPath);
    if (!object) {
        std::fprintf(stderr, "TestGame: nothing to tap at %s\n", objectNameOrPath.c_str());
        return false;
    }
    // Only where a player could touch it, as the automation channel's tap.
    glm::vec2 point;
    std::string why;
    // On failure why holds the end of a sentence, which the message below completes after "it".
    if (!PlayerTouchPoint(*object, point, &why)) {
        std::fprintf(stderr, "TestGame: cannot tap %s: it %s\n", objectNameOrPath.c_str(),
                     why.c_str());
        return false;
    }
    TapScreen(point);
    return true;
}

// The point is taken on the plane z = 0 and turned into pixels with the view as it is now.
void TestGame::TapWorld(glm::vec2 world) {
    TapScreen(engine().WorldToScreen({world.x, world.y, 0.0f}));
}

void TestGame::TapScreen(glm::vec2 pixels) {
    Press({pixels}, true, true);
}

void TestGame::Touches(const std::vector<glm::vec2>& worldPoints) {
    // All points become pixels before the first frame, so each finger lifts where it went down
    // even if that frame moves the view.
    std::vector<glm::vec2> pixels;
    for (glm::vec2 w : worldPoints)
        pixels.push_back(engine().WorldToScreen({w.x, w.y, 0.0f}));
    Press(pixels, true, true);
}

void TestGame::PointerOnlyTap(glm::vec2 world) {
    Press({engine().WorldToScreen({world.x, world.y, 0.0f})}, false, true);
}

// A back press is a single event with no release, so one frame is enough.
void TestGame::Back() {
    InputEvent e;
    e.type = InputEvent::Type::Back;
    e.touch = false;
    e.pointer = false;
    backend->QueueInput(e);
    Step();
}

// Runs no frame itself; the test has to step before the game can react to the new size.
void TestGame::Resize(int width, int height) {
    engine().SetScreenSize(width, height);
}

// A slash anywhere in the text makes it a path, otherwise it is a name. An object that is
// inactive, or lies under an inactive parent, counts as not found.
GameObject* TestGame::Find(const std::string& objectNameOrPath) const {
    GameObject* object = objectNameOrPath.find('/') != std::string::npos
                             ? Automation::FindByPath(engine(), objectNameOrPath)
                             : engine().Find(objectNameOrPath);
    return object && object->ActiveInHierarchy() ? object : nullptr;
}

std::string TestGame::Label(const std::string& objectNameOrPath) const {
    GameObject* object = Find(objectNameOrPath);
    if (!object)
        return {};
    // The object's own text wins. Otherwise only direct children named "Text" are tried, so a
    // label nested deeper is not found.
    if (auto* text = object->GetComponent<Text>())
        return text->text;
    for (const auto& child : object->Children()) {
        if (child->name == "Text") {
            if (auto* text = child->GetComponent<Text>())
                return text->text;
        }
    }
    return {};
}

PrefStore& TestGame::Prefs() {
    return engine().Prefs();
}

const std::vector<std::string>& TestGame::PlayedClips() const {
    return backend->Audio().Played();
}

float TestGame::ClipVolume(const std::string& clip) const {
    return backend->Audio().ClipVolume(clip);
}

const std::vector<std::string>& TestGame::LogLines() const {
    return engine().LogLines();
}

// The reference leads into the backend, so it must not be used after this TestGame is gone.
Engine& TestGame::engine() const {
    return backend->GetEngine();
}

const std::string& TestGame::Scene() const {
    return engine().ActiveScene();
}

// A failure is reported on stderr and by the result, but does not fail the test by itself.
bool TestGame::Screenshot(const std::string& path) {
    std::string error;
    if (backend->RenderToPng(path, &error))
        return true;
    std::fprintf(stderr, "TestGame: cannot save %s: %s\n", path.c_str(), error.c_str());
    return false;
}

}  // namespace om
