#pragma once

#include <string>

namespace om {

// Free-text log line through SDL's log.
void SdlLogLine(const std::string& line);
// SDL's per-user folder for the game's data (created by SDL); empty when it has none.
std::string DefaultDataDir();
// The folder of the running binary, with a trailing slash; empty when unknown.
std::string ExecutableDir();

}  // namespace om
