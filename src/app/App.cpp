#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/CommandLine.h"
#include "app/DeckCommands.h"
#include "app/SessionRecording.h"
#include "app/SessionReplay.h"
#include "core/Clip.h"
#include "core/GameEnums.h"
#include "core/GameManager.h"
#include "online/OnlineSettings.h"
#include "platform/audio/DeferredAudioDevice.h"
#include "platform/automation/Automation.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/net/NetConnector.h"
#include "platform/backend/sdl/AssetCheck.h"
#include "platform/backend/sdl/DeviceHaptics.h"
#include "platform/backend/sdl/MixerAudioDevice.h"
#include "platform/backend/sdl/SdlSystem.h"
#include "platform/backend/sdl/StbPictureCodec.h"
#include "platform/backend/sdl/Window.h"
#include "platform/backend/web/WebAssets.h"
#include "platform/backend/web/WebDevice.h"
#include "platform/backend/web/WebLocale.h"
#include "platform/backend/web/WebPage.h"
#include "platform/backend/web/WebPlayerFiles.h"
#include "platform/backend/web/WebStore.h"
#include "platform/scene/Engine.h"
#include "platform/services/Services.h"
#include "platform/ui/Fonts.h"
#include "records/InstallSettings.h"
#include "scenes/Scenes.h"

namespace om {

namespace {

int Fail(int status, const std::string& line) {
    std::fprintf(stderr, "onematch: %s\n", line.c_str());
    return status;
}

void PrintLine(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The installation's player and boards (whose identifiers replace the built-in ones).
GamesSetup Install() {
    SetInstallSettings(InstallSettings::FromEnvironment());
    return CurrentInstallSettings().Games();
}

// The game server of online play: the command line's, else the installation's; and, on a page,
// the page's own address, which a room's link starts with.
void OnlineSetup(const AppOptions& o) {
    OnlineSettings online = OnlineSettings::FromEnvironment();
    if (!o.server.empty())
        online.serverUrl = o.server;
    online.pageAddress = PageAddress();
    SetOnlineSettings(online);
}

// A run opened with a room's link goes into that room after the title.
void OpenRoomLink(const AppOptions& o) {
    GameManager* gm = GameManager::Instance();
    if (o.room.empty() || !gm)
        return;
    gm->gameMode = GameMode::ONLINE;
    gm->bOnlineJoin = true;
    gm->onlineRoom = o.room;
}

// What --record and --replay ask of a run.
struct Tapes {
    std::string recordPath;
    SessionReplay* replay = nullptr;
};

// Sets the engine's recording or replay going, right after the engine is made and before
// the title scene. The recorder exists for the whole run.
void AttachTapes(Engine& engine, const Tapes& tapes, std::unique_ptr<SessionRecording>& recording) {
    if (tapes.replay)
        tapes.replay->Attach(engine);
    if (!tapes.recordPath.empty())
        recording = std::make_unique<SessionRecording>(engine, tapes.recordPath,
                                                       CurrentInstallSettings().playerName);
}

// After the run: the recording written, or the replay checked. The exit status.
int FinishTapes(const Tapes& tapes, const SessionRecording* recording, int status) {
    std::string why;
    if (recording && !recording->Save(&why))
        return Fail(1, "cannot write the recording: " + why);
    if (tapes.replay && !tapes.replay->Finish(PrintLine, &why))
        return Fail(1, "the replay differs from its recording: " + why);
    return status;
}

// Starts a replay's frames once the title scene is loaded; false when it cannot start.
bool StartReplay(const Tapes& tapes, std::string* error) {
    return !tapes.replay || tapes.replay->Start(error);
}

// The browser's languages on a page, the environment's elsewhere.
SystemLocale DeviceLocale() {
    SystemLocale locale;
    return BrowserLocale(&locale) ? locale : SystemLocale::FromEnvironment();
}

uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

int RunHeadless(const AppOptions& o, const std::string& dataDir, const std::string& assetDir,
                uint64_t seed, const Tapes& tapes) {
    HeadlessConfig config;
    config.dataDir = dataDir;
    config.assetDir = assetDir;
    config.seed = seed;
    config.width = o.width;
    config.height = o.height;
    config.games = Install();
    config.logSink = SdlLogLine;
    config.locale = DeviceLocale();
    config.connect = NetConnector();
    // A replay opens its store where the recorded run did: the recording says when.
    if (tapes.replay) {
        config.games.playerName = tapes.replay->PlayerName();
        config.bStoreAfterFirstFrame = !tapes.replay->Get().bStoreOpenAtStart;
    }
    std::string error;
    auto backend = HeadlessBackend::Create(config, &error);
    if (!backend)
        return Fail(1, error);
    Engine& engine = backend->GetEngine();
    std::unique_ptr<SessionRecording> recording;
    AttachTapes(engine, tapes, recording);
    RegisterAllScenes(engine);
    engine.LoadSceneNow(kTitleScene);
    OpenRoomLink(o);
    if (!StartReplay(tapes, &error))
        return Fail(1, "cannot replay the recording: " + error);
    if (tapes.replay) {
        // The frames are the recording's; the engine asks to quit after its last.
        while (!engine.QuitRequested())
            engine.Step(backend->FrameSeconds());
        if (!o.screenshot.empty() && !backend->RenderToPng(o.screenshot, &error))
            return Fail(1, "cannot write screenshot " + o.screenshot + ": " + error);
        return FinishTapes(tapes, nullptr, 0);
    }

    std::unique_ptr<Automation> automation;
    if (o.automation) {
        HeadlessBackend* b = backend.get();
        automation = std::make_unique<Automation>(
            engine,
            [b](const std::string& path, std::string* why) { return b->RenderToPng(path, why); },
            PrintLine);
    }
    backend->Run(o.frames ? *o.frames : -1, automation.get());
    if (!o.screenshot.empty() && !backend->RenderToPng(o.screenshot, &error)) {
        return Fail(1, "cannot write screenshot " + o.screenshot + ": " + error);
    }
    return FinishTapes(tapes, recording.get(), 0);
}

// Large blocks (decoded pictures, the driver's textures, clips) come straight from the system
// and go back to it when freed. Left to itself glibc raises that bar to the largest block
// freed so far, after which every picture decoded and freed below it stays with the process.
void ReturnLargeBlocks() {
#ifdef __GLIBC__
    constexpr int kLargeBlock = 256 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
    mallopt(M_TRIM_THRESHOLD, 2 * kLargeBlock);
#endif
}

int RunWindow(const AppOptions& o, const std::string& dataDir, const std::string& assetDir,
              uint64_t seed, const std::vector<std::string>& later, const Tapes& tapes) {
    ReturnLargeBlocks();
    EngineServices services;
    std::string error;
    GamesSetup games = Install();
    if (tapes.replay)
        games.playerName = tapes.replay->PlayerName();
    // The store, like the sound, opens after the first frame (a page's first reading of it
    // costs tens of milliseconds), and before the sound, so that a switch set off holds from
    // the first sound on.
    if (!BuildServices(dataDir, assetDir, games, seed, services, &error, true,
                       WindowStoreOptions())) {
        return Fail(1, error);
    }
    if (!later.empty()) {
        Assets* folder = services.assets.get();
        folder->SetArriving([folder, later] {
            for (const std::string& file : later) {
                if (!folder->Exists(file))
                    return true;
            }
            return false;
        });
    }
    // The sound card probe can take a tenth of a second: the first frame goes first, and the
    // voices asked for meanwhile wait in the deferred device.
    auto deferred = std::make_unique<DeferredAudioDevice>();
    DeferredAudioDevice* audio = deferred.get();
    services.audio = std::move(deferred);
    const Assets& assets = *services.assets;
    services.logSink = SdlLogLine;
    services.pictures = std::make_unique<StbPictureCodec>(assetDir);
    if (auto page = PagePlayerFiles())
        services.playerFiles = std::move(page);
    services.haptics = std::make_unique<DeviceHaptics>();
    services.bPrefersReducedMotion = WebPrefersReducedMotion();
    services.locale = DeviceLocale();
    services.connect = NetConnector();
    Engine engine(std::move(services));
    engine.SetScreenSize(o.width, o.height);
    std::unique_ptr<SessionRecording> recording;
    AttachTapes(engine, tapes, recording);
    // A replay of a run whose store was open from the start opens it as early.
    if (tapes.replay && tapes.replay->Get().bStoreOpenAtStart)
        engine.OpenPrefs();
    RegisterAllScenes(engine);
    engine.LoadSceneNow(kTitleScene);
    OpenRoomLink(o);
    if (!StartReplay(tapes, &error))
        return Fail(1, "cannot replay the recording: " + error);

    std::unique_ptr<Automation> automation;
    if (o.automation)
        automation = std::make_unique<Automation>(engine, SaveWindowFrame, PrintLine);
    WindowOptions window;
    window.width = o.width;
    window.height = o.height;
    window.fullscreen = o.fullscreen;
    window.afterFirstPresent = [audio, &assets, &engine] {
        engine.OpenPrefs();
        std::string why;
        if (auto mixer = MixerAudioDevice::Open(assets, &why)) {
            audio->Install(std::move(mixer));
        } else {
            SdlLogLine("No sound: " + why);
            audio->Install(std::make_unique<LoggingAudioDevice>());
        }
    };
    const int status = RunWindowed(engine, window, automation.get());
    return FinishTapes(tapes, recording.get(), status);
}

}  // namespace

std::vector<std::string> RequiredAssets() {
    std::vector<std::string> files(std::begin(kFontFiles), std::end(kFontFiles));
    for (int i = 0; i < kGameIconCount; ++i)
        files.push_back("icons/theme" + std::to_string(i) + ".png");
    files.push_back("ui/hand.png");
    files.push_back("ui/logo.png");
    // Every clip the game plays, so that a missing one stops the start instead of a sound.
    for (const char* clip : kClipNames)
        files.push_back(std::string("sounds/") + clip + ".wav");
    return files;
}

std::string DefaultAssetDir(const std::string& exeDir) {
    // A build tree keeps the assets next to the binary; an installed prefix keeps them in
    // PREFIX/share/onematch beside PREFIX/bin. The build tree wins, so a fresh build is never
    // hidden by an older installation.
    const std::filesystem::path exe(exeDir);
    for (const auto& candidate : {exe / "assets", exe / ".." / "share" / "onematch"}) {
        std::error_code ec;
        if (std::filesystem::is_directory(candidate, ec))
            return candidate.lexically_normal().string();
    }
    return {};
}

int RunApp(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    AppOptions o;
    std::string error;
    if (!ParseCommandLine(args, o, &error))
        return Fail(2, error + " (try --help)");
    if (o.showHelp) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (o.showVersion) {
        std::printf("onematch %s\n", kVersion);
        return 0;
    }

    std::string assetDir = o.assetDir;
    if (assetDir.empty()) {
        assetDir = DefaultAssetDir(ExecutableDir());
        if (assetDir.empty())
            return Fail(1,
                        "no asset folder next to the binary (assets) or in ../share/onematch; "
                        "give one with --assets DIR");
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(assetDir, ec)) {
        return Fail(1, "cannot load asset " + assetDir + ": no such folder");
    }
    // What a browser's page brings after the title is drawn is not here yet: the title's
    // bar waits for it instead.
    const std::vector<std::string> later = AssetsThePageBringsLater();
    std::vector<std::string> required;
    for (const std::string& file : RequiredAssets()) {
        if (std::find(later.begin(), later.end(), file) == later.end())
            required.push_back(file);
    }
    if (!VerifyAssets(Assets(assetDir), required, &error))
        return Fail(1, error);

    std::string why;
    const bool bDeckCommand = !o.printDeck.empty() || !o.importPictures.empty();
    if (!o.headless && !bDeckCommand && !HasDisplay(&why)) {
        return Fail(2, "no display to open a window on (" + why +
                           "); run with --headless --frames N, or under xvfb-run");
    }

    // A replay keeps its records apart from the player's: in memory, or in a new store.
    std::unique_ptr<SessionReplay> replay;
    if (!o.replayPath.empty()) {
        replay = SessionReplay::Load(o.replayPath, &error);
        if (!replay)
            return Fail(1, "cannot replay " + error);
        o.width = replay->Get().width;
        o.height = replay->Get().height;
        if (!o.dataDir.empty() && std::filesystem::exists(o.dataDir + "/onematch.db", ec)) {
            return Fail(2, "--replay starts a store of its own, and " + o.dataDir +
                               " already holds one (onematch.db); give a new --data-dir");
        }
    }
    std::string dataDir = o.dataDir.empty() && !replay ? DefaultDataDir() : o.dataDir;
    if (dataDir.empty() && !replay)
        return Fail(1, "no data folder; give one with --data-dir DIR");
    if (!dataDir.empty())
        std::filesystem::create_directories(dataDir, ec);
    if (!dataDir.empty() && (ec || !std::filesystem::is_directory(dataDir))) {
        return Fail(1, "cannot make data folder " + dataDir + ": " + ec.message());
    }

    if (!o.printDeck.empty())
        return RunPrintDeck(o, assetDir, dataDir);
    if (!o.importPictures.empty())
        return RunImportPictures(o, assetDir, dataDir);
    OnlineSetup(o);
    Tapes tapes;
    tapes.recordPath = o.recordPath;
    tapes.replay = replay.get();
    uint64_t seed = replay ? replay->Get().seed : o.seed ? *o.seed : ClockSeed();
    return o.headless ? RunHeadless(o, dataDir, assetDir, seed, tapes)
                      : RunWindow(o, dataDir, assetDir, seed, later, tapes);
}

}  // namespace om
