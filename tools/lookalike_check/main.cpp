// Scores every pair of icons within each theme for how alike they look, prints the closest
// pairs of each theme, and fails when a pair is a near-twin: on a card a player must tell
// every icon from every other at a glance, at any turn. The same pairs are scored again as a
// player sees them with deuteranopia or protanopia and in greyscale; the pairs that become
// near-twins there are listed for each theme, and the themes with none under the red-green
// blindnesses are colour-blind safe: with --safe-list the build writes them for the shop.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "SurfaceImage.h"
#include "ThemeCheck.h"
#include "ThemeList.h"
#include "Vision.h"

namespace {

using om::tools::LoadPng;
using om::tools::RgbaImage;
using om::tools::ThemeCheck;
using om::tools::ThemeList;
using om::tools::Vision;
using om::tools::VisionName;

constexpr int kColumns = 8;
constexpr int kClosestShown = 5;
constexpr int kWorkers = 3;

struct ThemeReport {
    std::string text;  // the lines to print, or the reason it failed
    int twins = 0;
    int colourOnly = 0;  // pairs that only colour tells apart, with red-green blindness
    bool bSafe = false;
    bool bFailed = false;
};

int Usage() {
    std::fprintf(stderr,
                 "usage: lookalike_check --themes FILE --atlases DIR [--limit SCORE] "
                 "[--closest N] [--safe-list FILE]\n");
    return 2;
}

std::string Line(const ThemeCheck::Pair& pair, const std::vector<om::tools::ThemeIcon>& icons,
                 const char* indent, const char* mark) {
    char text[512];
    std::snprintf(text, sizeof text,
                  "%s%.2f  %s ~ %s (picture %.3f, palette %.3f, outline %.3f, turned %d)%s\n",
                  indent, pair.score, icons[pair.first].name.c_str(),
                  icons[pair.second].name.c_str(), pair.likeness.picture, pair.likeness.palette,
                  pair.likeness.outline, pair.likeness.turn, mark);
    return text;
}

// Scores one theme's atlas; runs on its own thread, so it only reads shared data.
ThemeReport CheckTheme(const ThemeList& themes, int theme, const std::string& atlasDir, float limit,
                       int closest) {
    ThemeReport report;
    RgbaImage atlas;
    const std::string path = atlasDir + "/theme" + std::to_string(theme) + ".png";
    if (!LoadPng(path, &atlas, &report.text)) {
        report.bFailed = true;
        return report;
    }
    const int cell = atlas.Width() / kColumns;
    if (cell == 0 || atlas.Height() != atlas.Width()) {
        report.text = path + ": not a square atlas of 8x8 cells";
        report.bFailed = true;
        return report;
    }
    const auto& icons = themes.Icons(theme);
    std::vector<RgbaImage> cells;
    for (size_t k = 0; k < icons.size(); ++k) {
        cells.push_back(atlas.Crop(static_cast<int>(k % kColumns) * cell,
                                   static_cast<int>(k / kColumns) * cell, cell, cell));
    }
    atlas = RgbaImage();
    const ThemeCheck check(cells, limit);
    report.text = "[" + std::string(ThemeList::ThemeName(theme)) + "] closest pairs:\n";
    const auto& pairs = check.ByCloseness();
    for (size_t p = 0; p < pairs.size(); ++p) {
        const bool bTwin = pairs[p].score < limit;
        report.twins += bTwin ? 1 : 0;
        if (static_cast<int>(p) >= closest && !bTwin)
            break;
        report.text += Line(pairs[p], icons, "  ", bTwin ? "  NEAR-TWIN" : "");
    }
    // The pairs that only colour keeps apart, as each other vision sees them.
    for (Vision vision : {Vision::Deuteranopia, Vision::Protanopia, Vision::Greyscale}) {
        const auto& alike = check.ColourOnly(vision);
        if (vision != Vision::Greyscale)
            report.colourOnly += static_cast<int>(alike.size());
        report.text +=
            "  with " + std::string(VisionName(vision)) + ": " +
            (alike.empty() ? "no pair alike" : std::to_string(alike.size()) + " pairs alike") +
            (vision == Vision::Greyscale ? " (listed, not counted)" : "") + "\n";
        for (const ThemeCheck::Pair& pair : alike)
            report.text += Line(pair, icons, "    ", "  COLOUR ONLY");
    }
    report.bSafe = check.ColourBlindSafe();
    return report;
}

}  // namespace

int main(int argc, char** argv) {
    std::string themesPath, atlasDir, safeList;
    float limit = 1.0f;
    int closest = kClosestShown;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() % 2 != 0) {
        return Usage();
    }
    for (size_t i = 0; i + 1 < args.size(); i += 2) {
        const std::string& key = args[i];
        const char* value = args[i + 1].c_str();
        if (key == "--themes") {
            themesPath = value;
        } else if (key == "--atlases") {
            atlasDir = value;
        } else if (key == "--limit") {
            limit = std::strtof(value, nullptr);
        } else if (key == "--closest") {
            closest = std::atoi(value);
        } else if (key == "--safe-list") {
            safeList = value;
        } else {
            return Usage();
        }
    }
    if (themesPath.empty() || atlasDir.empty() || !(limit > 0) || closest < 0) {
        return Usage();
    }
    std::string error;
    ThemeList themes;
    if (!themes.Load(themesPath, &error)) {
        std::fprintf(stderr, "lookalike_check: %s\n", error.c_str());
        return 1;
    }
    // The themes are independent; a few workers score them side by side, which keeps the check
    // to a second or so without holding every decoded atlas at once.
    std::vector<ThemeReport> reports(ThemeList::kThemeCount);
    std::atomic<int> next{0};
    auto work = [&] {
        for (int t = next++; t < ThemeList::kThemeCount; t = next++) {
            reports[t] = CheckTheme(themes, t, atlasDir, limit, closest);
        }
    };
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back(work);
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    int twins = 0, colourOnly = 0;
    bool bFailed = false;
    std::string safe =
        "# The themes whose icons stay apart with deuteranopia and protanopia, as\n"
        "# lookalike_check found them: one theme number a line.\n";
    std::string unsafe;
    for (size_t t = 0; t < reports.size(); ++t) {
        const ThemeReport& report = reports[t];
        if (report.bFailed) {
            std::fprintf(stderr, "lookalike_check: %s\n", report.text.c_str());
            bFailed = true;
            continue;
        }
        // The build writes the list and says the verdict; the test lists every pair.
        if (safeList.empty())
            std::fputs(report.text.c_str(), stdout);
        twins += report.twins;
        colourOnly += report.colourOnly;
        if (report.bSafe)
            safe += std::to_string(t) + "\n";
        else
            unsafe +=
                std::string(unsafe.empty() ? "" : ", ") + ThemeList::ThemeName(static_cast<int>(t));
    }
    if (bFailed) {
        return 1;
    }
    if (!safeList.empty()) {
        // Written beside and moved, so that the build never reads half a list.
        const std::string partial = safeList + ".partial";
        FILE* out = std::fopen(partial.c_str(), "w");
        if (!out || std::fputs(safe.c_str(), out) < 0 || std::fclose(out) != 0 ||
            std::rename(partial.c_str(), safeList.c_str()) != 0) {
            std::fprintf(stderr, "lookalike_check: cannot write %s\n", safeList.c_str());
            return 1;
        }
    }
    if (colourOnly > 0) {
        std::printf(
            "lookalike_check: %d pairs only colour tells apart with red-green blindness, in %s\n",
            colourOnly, unsafe.c_str());
    }
    if (twins > 0) {
        std::printf("lookalike_check: %d near-twin pairs (score under %.2f)\n", twins, limit);
        // Writing the list is the build's step; the verdict on near-twins is the test's.
        return safeList.empty() ? 1 : 0;
    }
    std::printf("lookalike_check: no near-twins in colour (every pair scores %.2f or more)\n",
                limit);
    return 0;
}
