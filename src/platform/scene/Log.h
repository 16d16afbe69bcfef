#pragma once

#include <string>

namespace om {

// Free-text debug line through the engine's log sink.
void DebugLog(const std::string& line);

}  // namespace om
