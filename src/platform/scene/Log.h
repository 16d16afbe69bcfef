#pragma once

#include <string>

namespace om {

// Free-text debug line through the engine's log sink.
void DebugLog(const std::string& line);

// A line for the player or the operator (a file that cannot be read or written, a damaged
// asset): on standard error after "onematch: ", apart from the debug log's sink. The
// engine's kept lines (the automation channel's log) hold it too.
void Notice(const std::string& line);

}  // namespace om
