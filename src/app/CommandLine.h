#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace om {

inline constexpr const char* kVersion = "0.1.0";

// What the command line asks for.
struct AppOptions {
    std::string dataDir;   // empty: SDL's preference folder
    std::string assetDir;  // empty: the folder "assets" next to the binary
    std::optional<uint64_t> seed;
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool headless = false;
    std::optional<long> frames;
    std::string screenshot;
    bool automation = false;
    std::string recordPath;  // --record: write the run's input here
    std::string replayPath;  // --replay: play this recording instead of the player's input
    std::string server;      // empty: ONEMATCH_SERVER, if set
    std::string room;        // a room's code, in its one spelling
    bool showVersion = false;
    bool showHelp = false;
    // Print a theme's deck (--print-deck THEME --level L [--paper P] --out FILE.pdf).
    std::string printDeck;
    std::string level;  // EASY, NORMAL or HARD, as typed
    std::string paper = "a4";
    std::string out;
    // Make a deck of the pictures in a folder (--import-pictures DIR [--deck NAME]).
    std::string importPictures;
    std::string deckName;
};

// Reads the arguments after the program name. On a bad one, false and what is wrong with
// it, in a few words.
bool ParseCommandLine(const std::vector<std::string>& args, AppOptions& options,
                      std::string* error);
// The --help text.
std::string UsageText();

}  // namespace om
