#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/scene/Engine.h"

namespace om {

class Automation;
class BuzzLog;
class LoggingAudioDevice;
class OffscreenRenderer;

struct HeadlessConfig {
    std::string dataDir;   // holds onematch.db; empty keeps the store in memory
    std::string assetDir;  // the asset folder
    std::optional<uint64_t> seed;
    double frameSeconds = 1.0 / 60;
    int width = 540;  // screen size in pixels
    int height = 960;
    GamesSetup games;                                 // the games client's player and boards
    std::function<void(const std::string&)> logSink;  // besides the engine's own log
    // As a window does: the store opens after the first frame, or at its first use before.
    bool bStoreAfterFirstFrame = false;
    // A pretended device that buzzes, and a system that asks for less motion, as a phone
    // might have them.
    bool bHaptics = false;
    bool bPrefersReducedMotion = false;
    // The device's languages and number format; empty: English.
    SystemLocale locale;
    // The network; none when empty.
    Connector connect;
};

// The game without window or sound card: a fixed frame time, input handed in by the
// caller, frames run as fast as they can, and a software render of any frame to PNG.
class HeadlessBackend {
  public:
    // The engine is made with the configured services; scenes are the caller's to register.
    static std::unique_ptr<HeadlessBackend> Create(const HeadlessConfig& config,
                                                   std::string* error);
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    Engine& GetEngine() { return *engine; }
    LoggingAudioDevice& Audio() { return *audio; }
    BuzzLog& Buzzes() { return *buzzes; }
    double FrameSeconds() const { return config.frameSeconds; }

    void QueueInput(const InputEvent& event) { engine->QueueInput(event); }
    // Runs frames of the fixed length.
    void Step(int frames = 1);
    // Draws the current state and writes it as a PNG file.
    bool RenderToPng(const std::string& path, std::string* error);
    // Without automation, runs `frames` frames. With it, runs in lockstep with the commands
    // read from standard input: a frame runs only when a command waits for one, and with
    // no command to run the read blocks. It ends on quit, or when the input has ended and
    // its last command is done, or when `frames` frames (unless negative) have run.
    void Run(long frames, Automation* automation);

  private:
    explicit HeadlessBackend(const HeadlessConfig& c);
    void Frame();
    HeadlessConfig config;
    LoggingAudioDevice* audio = nullptr;
    BuzzLog* buzzes = nullptr;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<OffscreenRenderer> offscreen;
};

}  // namespace om
