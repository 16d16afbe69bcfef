#pragma once

#include <string>
#include <vector>

namespace om {

// The game's command line run in this process (so the sanitizers see it), with the build's
// assets, and what it printed; and other programs' output, for reading files back.
struct GameCommand {
    int status = 0;
    std::string out, err;

    static GameCommand Run(std::vector<std::string> args);
    // What a shell command writes to standard output (its errors are dropped).
    static std::string Output(const std::string& command);
    // The lines of a text.
    static std::vector<std::string> Lines(const std::string& text);
};

}  // namespace om
