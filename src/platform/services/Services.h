#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/scene/Engine.h"
#include "platform/services/GamesClient.h"

namespace om {

// What both backends build alike: the preference store at DATA/onematch.db (in memory for
// an empty data folder), the local games client with the given player and boards, the asset
// folder, the data folder with the files the game makes kept in DATA/prints, and the seed. The
// audio device and log sink are left to the backend. On failure, false and a one-line reason.
// With bStoreAtFirstUse the store opens at its first use instead, in the same way; a store that
// cannot be made even in memory then ends the run there, with that reason and status 1. A
// desktop's store keeps SQLite's write-ahead log (see PrefStore::Options); a page passes its own
// options.
bool BuildServices(const std::string& dataDir, const std::string& assetDir, const GamesSetup& games,
                   std::optional<uint64_t> seed, EngineServices& out, std::string* error,
                   bool bStoreAtFirstUse = false,
                   const PrefStore::Options& storeOptions = {.bWriteAheadLog = true});

// A device without sound that also writes "Clip played: NAME" to the engine's log for
// every clip it starts or resumes.
class ClipLogAudioDevice : public LoggingAudioDevice {
  public:
    void Play(int voice) override;
};

}  // namespace om
