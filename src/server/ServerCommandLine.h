#pragma once

#include <optional>
#include <string>

#include "server/ServerOptions.h"

namespace om::server {

// The parsed command line, or the one line that says what is wrong with it.
struct ParsedOptions {
    std::optional<ServerOptions> options;
    std::string error;
    bool isHelp = false;
    bool isVersion = false;
};

class ServerCommandLine {
  public:
    static ParsedOptions Parse(int argc, const char* const* argv);
    static const char* Usage();
};

}  // namespace om::server
