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

// The asset folder used without --assets, for the binary in exeDir: "assets" next to it,
// else "../share/onematch" from it (an installed prefix); empty when neither is a folder.
std::string DefaultAssetDir(const std::string& exeDir);

}  // namespace om
