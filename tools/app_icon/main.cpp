// Paints the 256 x 256 desktop icon from the baked Default icon atlas. Run by the build after
// the icon baker.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "AppIconPainter.h"
#include "SurfaceImage.h"
#include "ThemeList.h"

namespace {

using om::tools::AppIconPainter;
using om::tools::FromSurface;
using om::tools::RgbaImage;
using om::tools::SavePng;
using om::tools::ThemeList;

// Icons of the Default theme on the card, by name, the middle one first. The logo shows the
// same ones, so the desktop icon and the title screen belong together.
constexpr const char* kIconNames[] = {"bullseye", "sun", "rocket", "trophy", "high voltage"};

int Fail(const std::string& why) {
    std::fprintf(stderr, "app_icon: %s\n", why.c_str());
    return 1;
}

// The cells of the named icons; a name no longer in the theme takes the first unused cell,
// so a changed theme list still gives a full card.
std::vector<int> PickCells(const ThemeList& themes) {
    const auto& icons = themes.Icons(0);
    std::vector<int> cells;
    for (const char* name : kIconNames) {
        for (size_t k = 0; k < icons.size(); ++k) {
            if (icons[k].name == name)
                cells.push_back(static_cast<int>(k));
        }
    }
    for (int k = 0; cells.size() < std::size(kIconNames); ++k) {
        if (std::find(cells.begin(), cells.end(), k) == cells.end())
            cells.push_back(k);
    }
    return cells;
}

}  // namespace

int main(int argc, char** argv) {
    std::string atlasPath, themesPath, outPath;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--atlas") {
            atlasPath = argv[i + 1];
        } else if (key == "--themes") {
            themesPath = argv[i + 1];
        } else if (key == "--out") {
            outPath = argv[i + 1];
        }
    }
    if (argc % 2 == 0 || atlasPath.empty() || themesPath.empty() || outPath.empty()) {
        std::fprintf(stderr, "usage: app_icon --atlas FILE.png --themes FILE --out FILE.png\n");
        return 2;
    }

    std::string error;
    ThemeList themes;
    if (!themes.Load(themesPath, &error))
        return Fail(error);
    SDL_Surface* loaded = IMG_Load(atlasPath.c_str());
    if (!loaded)
        return Fail(atlasPath + ": " + IMG_GetError());
    const RgbaImage atlas = FromSurface(loaded, false);
    SDL_FreeSurface(loaded);

    RgbaImage icon;
    if (!AppIconPainter().Paint(atlas, PickCells(themes), &icon, &error))
        return Fail(atlasPath + ": " + error);

    // Write beside the target and rename, so an interrupted build never leaves half a file.
    const std::filesystem::path out(outPath);
    std::error_code ec;
    std::filesystem::create_directories(out.parent_path(), ec);
    const std::string temp = outPath + ".tmp";
    if (!SavePng(icon, temp, &error))
        return Fail(outPath + ": " + error);
    std::filesystem::rename(temp, out, ec);
    if (ec)
        return Fail(outPath + ": " + ec.message());
    return 0;
}
