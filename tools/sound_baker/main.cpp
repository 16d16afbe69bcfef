// Synthesises the game's sound clips from the recipes in assets/sounds.txt. Run by the build.

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "SoundRecipe.h"
#include "Synth.h"
#include "WavFile.h"

// Loads all recipes and checks the required names before it writes anything, so a mistake in the
// recipe file leaves the output directory untouched. Returns 2 for wrong usage, 1 for a failed
// build and 0 on success.
int main(int argc, char** argv) {
    using namespace om::tools;
    std::string recipesPath, outDir, required;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--recipes") {
            recipesPath = argv[i + 1];
        } else if (key == "--out") {
            outDir = argv[i + 1];
        } else if (key == "--require") {
            required = argv[i + 1];
        }
    }
    // Options come in pairs after the program name, so an even argc means a key without its value.
    if (argc % 2 == 0 || recipesPath.empty() || outDir.empty()) {
        std::fprintf(stderr, "usage: sound_baker --recipes FILE --out DIR [--require A,B,...]\n");
        return 2;
    }
    std::vector<Recipe> recipes;
    std::string error;
    if (!LoadRecipes(recipesPath, &recipes, &error)) {
        std::fprintf(stderr, "sound_baker: %s\n", error.c_str());
        return 1;
    }
    // The game opens clips by name, so a recipe missing from the file is a build error.
    std::istringstream names(required);
    std::string name;
    // Names are compared exactly, so a space after a comma counts as part of the name. Without
    // --require the loop does not run.
    while (std::getline(names, name, ',')) {
        bool bFound = false;
        for (const Recipe& recipe : recipes) {
            bFound = bFound || recipe.name == name;
        }
        if (!bFound) {
            std::fprintf(stderr, "sound_baker: %s: no recipe for '%s'\n", recipesPath.c_str(),
                         name.c_str());
            return 1;
        }
    }
    std::error_code ec;
    // `ec` keeps this call from throwing; if the directory cannot be made, WriteWav fails to open
    // its file and reports that.
    std::filesystem::create_directories(outDir, ec);
    for (const Recipe& recipe : recipes) {
        const std::vector<float> samples =
            recipe.isMusic ? Synth::RenderMusic(recipe) : Synth::RenderClip(recipe);
        const std::string path = (std::filesystem::path(outDir) / (recipe.name + ".wav")).string();
        // The first failure ends the run, and clips already written stay in place.
        if (!WriteWav(path, samples, Synth::kRate, &error)) {
            std::fprintf(stderr, "sound_baker: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
