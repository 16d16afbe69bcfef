/*
 * Builds an engine from a configuration, with sound and haptics devices that the caller can
 * inspect, and advances it by a fixed time per frame. Create fills one set of services, hands it
 * to the engine and keeps plain pointers to the two devices. Step and both forms of Run go through
 * Frame, so they advance the game alike. With automation, Run alternates between letting commands
 * act, running the frame they wait for and reading more input.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include <string>
#include <vector>

#include "platform/automation/Automation.h"
#include "platform/backend/sdl/Offscreen.h"
#include "platform/backend/sdl/StbPictureCodec.h"
#include "platform/backend/sdl/StdinReader.h"
#include "platform/services/Services.h"

namespace om {

std::unique_ptr<HeadlessBackend> HeadlessBackend::Create(const HeadlessConfig& config,
                                                         std::string* error) {
    EngineServices services;
    if (!BuildServices(config.dataDir, config.assetDir, config.games, config.seed, services, error,
                       config.bStoreAfterFirstFrame)) {
        return nullptr;
    }
    std::unique_ptr<HeadlessBackend> backend(new HeadlessBackend(config));
    // The plain pointer is taken before the move, because the local unique_ptr is empty
    // afterwards. The device then belongs to the services and lives as long as whatever they are
    // moved into.
    auto audio = std::make_unique<ClipLogAudioDevice>();
    backend->audio = audio.get();
    services.audio = std::move(audio);
    auto haptics = std::make_unique<BuzzLog>(config.bHaptics);
    backend->buzzes = haptics.get();
    services.haptics = std::move(haptics);
    services.bPrefersReducedMotion = config.bPrefersReducedMotion;
    services.logSink = config.logSink;
    services.pictures = std::make_unique<StbPictureCodec>(config.assetDir);
    services.locale = config.locale;
    services.connect = config.connect;
    // The services are moved away here, so everything the engine should get has to be set above
    // this line.
    backend->engine = std::make_unique<Engine>(std::move(services));
    backend->engine->SetScreenSize(config.width, config.height);
    return backend;
}

HeadlessBackend::HeadlessBackend(const HeadlessConfig& c) : config(c) {}

HeadlessBackend::~HeadlessBackend() {
    // The renderer holds textures made from the engine's assets.
    offscreen.reset();
    engine.reset();
}

void HeadlessBackend::Frame() {
    engine->Step(config.frameSeconds);
    if (config.bStoreAfterFirstFrame)
        engine->OpenPrefs();
}

void HeadlessBackend::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        Frame();
}

bool HeadlessBackend::RenderToPng(const std::string& path, std::string* error) {
    if (!offscreen)
        offscreen = std::make_unique<OffscreenRenderer>(*engine);
    return offscreen->RenderToPng(path, error);
}

void HeadlessBackend::Run(long frames, Automation* automation) {
    if (!automation) {
        // A negative count runs no frame here, whereas in the automation loop below it means no
        // limit.
        for (long n = 0; n < frames && !engine->QuitRequested(); ++n)
            Frame();
        return;
    }
    // Lockstep: a frame runs only while a command waits for one, so the same commands give
    // the same game however fast they come. With nothing to do, the read blocks.
    StdinReader input;
    long ran = 0;
    for (;;) {
        automation->BeforeFrame();
        if (automation->QuitRequested())
            break;
        if (automation->WantsFrame()) {
            // The limit is checked only when a command wants another frame. With a limit of 2, a
            // command that waits for 2 frames is still answered after the second; one that waits
            // for 3 is abandoned when it asks for the third.
            if (frames >= 0 && ran >= frames) {
                automation->Abandon("the run ended after its " + std::to_string(frames) +
                                    " frames (--frames)");
                break;
            }
            Frame();
            ++ran;
            automation->AfterFrame();
            continue;
        }
        if (input.AtEnd())
            break;
        std::vector<std::string> lines;
        input.Poll(lines, true);
        for (const auto& line : lines)
            automation->Feed(line);
        // Told after the last lines are fed, and the loop then goes round once more, so commands
        // that arrived together with the end of input still run before the loop leaves.
        if (input.AtEnd())
            automation->EndOfInput();
    }
}

}  // namespace om
