#include "platform/services/Services.h"

#include <cstdio>
#include <cstdlib>

#include "platform/services/FolderPlayerFiles.h"
#include "platform/services/GamesClient.h"

namespace om {

namespace {

// The store at path or, when that file cannot be read, one in memory; nullptr with a
// one-line reason when even that cannot be made.
std::unique_ptr<PrefStore> OpenStore(const std::string& path, const PrefStore::Options& options,
                                     std::string* error) {
    std::string why;
    std::unique_ptr<PrefStore> store = PrefStore::Open(path, &why, options);
    if (store && !store->Read()) {
        // Another program holds the file: the store tries again, and the player's own values
        // come in when it can read them.
        Notice("cannot read " + path + " yet (" + why +
               "); this run keeps its settings in memory until it can, and tries again every " +
               std::to_string(static_cast<int>(PrefStore::kTryAgainSeconds)) + " seconds");
    } else if (!store) {
        // A damaged file may still be the player's only copy of their records: leave it as it
        // is and play this run with a store in memory.
        Notice("cannot read " + path + " (" + why +
               "); this run keeps its settings in memory and leaves the file untouched");
        store = PrefStore::Open(":memory:", &why);
    }
    if (!store)
        *error = "cannot open a preference store: " + why;
    return store;
}

}  // namespace

bool BuildServices(const std::string& dataDir, const std::string& assetDir, const GamesSetup& games,
                   std::optional<uint64_t> seed, EngineServices& out, std::string* error,
                   bool bStoreAtFirstUse, const PrefStore::Options& storeOptions) {
    const std::string path = dataDir.empty() ? ":memory:" : dataDir + "/onematch.db";
    std::string why;
    if (bStoreAtFirstUse) {
        out.openPrefs = [path, storeOptions] {
            std::string cannot;
            std::unique_ptr<PrefStore> store = OpenStore(path, storeOptions, &cannot);
            if (!store) {
                std::fprintf(stderr, "onematch: %s\n", cannot.c_str());
                std::exit(1);
            }
            return store;
        };
    } else if (!(out.prefs = OpenStore(path, storeOptions, &why))) {
        if (error)
            *error = why;
        return false;
    }
    out.games = std::make_unique<LocalGamesClient>(games.playerName, games.boards);
    out.assets = std::make_unique<Assets>(assetDir);
    out.dataDir = dataDir;
    // What the game prints is kept beside the store; a page's backend hands it out instead.
    out.playerFiles =
        std::make_unique<FolderPlayerFiles>(dataDir.empty() ? "" : dataDir + "/prints");
    out.seeded = seed.has_value();
    out.seed = seed.value_or(0);
    return true;
}

void ClipLogAudioDevice::Play(int voice) {
    size_t before = Played().size();
    LoggingAudioDevice::Play(voice);
    if (Played().size() > before) {
        if (Engine* engine = Engine::Current())
            engine->Log("Clip played: " + Played().back());
    }
}

}  // namespace om
