#pragma once

#include <string>

namespace om {

struct AppOptions;

// The command line's deck commands, which run without the game's window: each prints what
// it did, or one line of what stopped it, and returns the exit status.
int RunPrintDeck(const AppOptions& options, const std::string& assetDir,
                 const std::string& dataDir);
int RunImportPictures(const AppOptions& options, const std::string& assetDir,
                      const std::string& dataDir);

}  // namespace om
