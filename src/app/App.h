#pragma once

#include <string>
#include <vector>

namespace om {

// The whole program: reads the command line, checks the assets, builds the engine with the
// game's scenes and runs it on the window or the headless backend. Returns the exit status.
int RunApp(int argc, char** argv);

// The files of the asset folder the game cannot start without: fonts, icon themes, the
// hand and the logo, and the nine sound clips.
std::vector<std::string> RequiredAssets();

}  // namespace om
