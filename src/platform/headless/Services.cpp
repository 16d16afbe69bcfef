#include "platform/headless/Services.h"

#include <cstdio>

#include "platform/GamesClient.h"

namespace om {

bool BuildServices(const std::string& dataDir, const std::string& assetDir,
                   const InstallSettings& install, std::optional<uint64_t> seed,
                   EngineServices& out, std::string* error) {
    std::string why;
    std::string path = dataDir.empty() ? ":memory:" : dataDir + "/onematch.db";
    out.prefs = PrefStore::Open(path, &why);
    if (!out.prefs) {
        // A damaged file may still be the player's only copy of their records: leave it as it
        // is and play this run with a store in memory.
        std::fprintf(stderr,
                     "onematch: cannot read %s (%s); this run keeps its settings in memory and "
                     "leaves the file untouched\n",
                     path.c_str(), why.c_str());
        out.prefs = PrefStore::Open(":memory:", &why);
    }
    if (!out.prefs) {
        if (error)
            *error = "cannot open a preference store: " + why;
        return false;
    }
    SetInstallSettings(install);
    out.games = std::make_unique<LocalGamesClient>(install.playerName, install.Boards());
    out.assets = std::make_unique<Assets>(assetDir);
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
