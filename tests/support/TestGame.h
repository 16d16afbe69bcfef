#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/net/Connection.h"
#include "platform/text/SystemLocale.h"

namespace om {

class Engine;
class GameObject;
class HeadlessBackend;
class PrefStore;

// The real game on the headless backend, for tests: the game's scenes, booted at the title
// scene, with its own data folder, 60 frames a second of game time and input put in by
// the test.
class TestGame {
  public:
    static constexpr uint64_t kDefaultSeed = 1;
    // A fresh temporary data folder, removed again at the end unless kept.
    explicit TestGame(uint64_t seed = kDefaultSeed);
    // An existing data folder, to see what a run before stored; it is left in place. With
    // bStoreAfterFirstFrame the store opens as in a window: after the first frame, or at its
    // first use before.
    explicit TestGame(const std::string& dataDir, uint64_t seed = kDefaultSeed,
                      bool bStoreAfterFirstFrame = false);
    // What the pretended phone has: something that buzzes, a system that asks for less
    // motion.
    struct Device {
        bool bHaptics = false;
        bool bReducedMotion = false;
    };
    TestGame(const std::string& dataDir, const Device& device, uint64_t seed = kDefaultSeed);
    // On a device with these languages and number format (the others run as on a device
    // that asks for nothing: in English).
    TestGame(const std::string& dataDir, const SystemLocale& locale, uint64_t seed = kDefaultSeed,
             bool bStoreAfterFirstFrame = false);
    // With a network: every connection the game opens goes through connect (a FakeNetwork's).
    TestGame(const std::string& dataDir, uint64_t seed, Connector connect);
    ~TestGame();
    TestGame(const TestGame&) = delete;
    TestGame& operator=(const TestGame&) = delete;

    const std::string& DataDir() const { return dataDir; }
    void KeepDataDir();

    void Step(int frames = 1);
    void StepSeconds(double seconds);
    // Steps until the predicate holds (checked before every frame) or maxSeconds of game
    // time have passed; whether it held.
    bool RunUntil(const std::function<bool()>& predicate, double maxSeconds);

    // Each tap presses in one frame and releases in the next. Tap(name) touches the centre
    // of the object, and is false (with a line on stderr) when there is none or a player
    // could not touch it there (off the screen, hidden, inactive or covered).
    bool Tap(const std::string& objectNameOrPath);
    void TapWorld(glm::vec2 world);
    void TapScreen(glm::vec2 pixels);
    // Every point goes down in one frame with its own finger, and up in the next.
    void Touches(const std::vector<glm::vec2>& worldPoints);
    // A mouse click: the pointer without any touch.
    void PointerOnlyTap(glm::vec2 world);
    // One press of the back key (Escape), in one frame.
    void Back();
    // The screen (window) takes a new size in pixels, as a window resized by its player;
    // the next frame runs at that size.
    void Resize(int width, int height);

    // The active object of that name, or at that slash-separated path; nullptr if none.
    GameObject* Find(const std::string& objectNameOrPath) const;
    // The text of the label on the object or on its child "Text"; empty when none.
    std::string Label(const std::string& objectNameOrPath) const;
    PrefStore& Prefs();
    const std::vector<std::string>& PlayedClips() const;
    // The sound device's volume of that clip's voice ("sounds/NAME.wav"); -1 when none.
    float ClipVolume(const std::string& clip) const;
    const std::vector<std::string>& LogLines() const;
    // Every buzz that reached the pretended device, "MS@STRENGTH".
    const std::vector<std::string>& Buzzes() const;
    Engine& engine() const;
    const std::string& Scene() const;
    bool Screenshot(const std::string& path);

  private:
    void Boot(uint64_t seed, bool bStoreAfterFirstFrame, const SystemLocale& locale,
              const Device& device, Connector connect = {});
    void Press(const std::vector<glm::vec2>& pixels, bool touch, bool pointer);
    std::unique_ptr<TempDir> ownDir;
    std::string dataDir;
    std::unique_ptr<HeadlessBackend> backend;
};

}  // namespace om
