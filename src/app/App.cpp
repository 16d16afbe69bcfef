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
#include "core/Clip.h"
#include "core/GameEnums.h"
#include "core/GameManager.h"
#include "online/OnlineSettings.h"
#include "platform/audio/DeferredAudioDevice.h"
#include "platform/automation/Automation.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/net/NetConnector.h"
#include "platform/backend/sdl/AssetCheck.h"
#include "platform/backend/sdl/MixerAudioDevice.h"
#include "platform/backend/sdl/SdlSystem.h"
#include "platform/backend/sdl/Window.h"
#include "platform/backend/web/WebAssets.h"
#include "platform/backend/web/WebPage.h"
#include "platform/backend/web/WebLocale.h"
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

// The browser's languages on a page, the environment's elsewhere.
SystemLocale DeviceLocale() {
    SystemLocale locale;
    return BrowserLocale(&locale) ? locale : SystemLocale::FromEnvironment();
}

uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

int RunHeadless(const AppOptions& o, const std::string& dataDir, const std::string& assetDir,
                uint64_t seed) {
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
    std::string error;
    auto backend = HeadlessBackend::Create(config, &error);
    if (!backend)
        return Fail(1, error);
    Engine& engine = backend->GetEngine();
    RegisterAllScenes(engine);
    engine.LoadSceneNow(kTitleScene);
    OpenRoomLink(o);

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
    return 0;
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
              uint64_t seed, const std::vector<std::string>& later) {
    ReturnLargeBlocks();
    EngineServices services;
    std::string error;
    // The store, like the sound, opens after the first frame (a page's first reading of it
    // costs tens of milliseconds), and before the sound, so that a switch set off holds from
    // the first sound on.
    if (!BuildServices(dataDir, assetDir, Install(), seed, services, &error, true)) {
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
    services.locale = DeviceLocale();
    services.connect = NetConnector();
    Engine engine(std::move(services));
    engine.SetScreenSize(o.width, o.height);
    RegisterAllScenes(engine);
    engine.LoadSceneNow(kTitleScene);
    OpenRoomLink(o);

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
    return RunWindowed(engine, window, automation.get());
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
    if (!o.headless && !HasDisplay(&why)) {
        return Fail(2, "no display to open a window on (" + why +
                           "); run with --headless --frames N, or under xvfb-run");
    }

    std::string dataDir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
    if (dataDir.empty())
        return Fail(1, "no data folder; give one with --data-dir DIR");
    std::filesystem::create_directories(dataDir, ec);
    if (ec || !std::filesystem::is_directory(dataDir)) {
        return Fail(1, "cannot make data folder " + dataDir + ": " + ec.message());
    }

    OnlineSetup(o);
    uint64_t seed = o.seed ? *o.seed : ClockSeed();
    return o.headless ? RunHeadless(o, dataDir, assetDir, seed)
                      : RunWindow(o, dataDir, assetDir, seed, later);
}

}  // namespace om
