// Scores every pair of icons within each theme for how alike they look, prints the closest
// pairs of each theme, and fails when a pair is a near-twin: on a card a player must tell
// every icon from every other at a glance, at any turn.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "IconLikeness.h"
#include "RgbaImage.h"
#include "ThemeList.h"

namespace {

using om::tools::IconLikeness;
using om::tools::RgbaImage;
using om::tools::ThemeList;

constexpr int kColumns = 8;
constexpr int kClosestShown = 5;
constexpr int kWorkers = 3;

struct Pair {
    IconLikeness::Likeness likeness;
    float score;
    int first, second;
};

struct ThemeReport {
    std::string text;  // the lines to print, or the reason it failed
    int twins = 0;
    bool bFailed = false;
};

int Usage() {
    std::fprintf(stderr,
                 "usage: lookalike_check --themes FILE --atlases DIR [--limit SCORE] "
                 "[--closest N]\n");
    return 2;
}

// Scores one theme's atlas; runs on its own thread, so it only reads shared data.
ThemeReport CheckTheme(const ThemeList& themes, int theme, const std::string& atlasDir, float limit,
                       int closest) {
    ThemeReport report;
    RgbaImage atlas;
    const std::string path = atlasDir + "/theme" + std::to_string(theme) + ".png";
    if (!RgbaImage::LoadPng(path, &atlas, &report.text)) {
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
    std::vector<IconLikeness> looks;
    looks.reserve(icons.size());
    for (size_t k = 0; k < icons.size(); ++k) {
        looks.emplace_back(atlas.Crop(static_cast<int>(k % kColumns) * cell,
                                      static_cast<int>(k / kColumns) * cell, cell, cell));
    }
    atlas = RgbaImage();
    std::vector<Pair> pairs;
    for (int i = 0; i < static_cast<int>(looks.size()); ++i) {
        for (int j = i + 1; j < static_cast<int>(looks.size()); ++j) {
            const IconLikeness::Likeness likeness = looks[i].Compare(looks[j]);
            pairs.push_back({likeness, likeness.Score(), i, j});
        }
    }
    std::sort(pairs.begin(), pairs.end(),
              [](const Pair& a, const Pair& b) { return a.score < b.score; });
    // Through a stream: GCC 12 misreads a string sum here at -O2 with NDEBUG (-Wrestrict).
    std::ostringstream head;
    head << "[" << ThemeList::ThemeName(theme) << "] closest pairs:\n";
    report.text = head.str();
    for (size_t p = 0; p < pairs.size(); ++p) {
        const Pair& pair = pairs[p];
        const bool bTwin = pair.score < limit;
        report.twins += bTwin ? 1 : 0;
        if (static_cast<int>(p) >= closest && !bTwin) {
            break;
        }
        char line[512];
        std::snprintf(line, sizeof line,
                      "  %.2f  %s ~ %s (picture %.3f, palette %.3f, outline %.3f, turned %d)%s\n",
                      pair.score, icons[pair.first].name.c_str(), icons[pair.second].name.c_str(),
                      pair.likeness.picture, pair.likeness.palette, pair.likeness.outline,
                      pair.likeness.turn, bTwin ? "  NEAR-TWIN" : "");
        report.text += line;
    }
    return report;
}

}  // namespace

int main(int argc, char** argv) {
    std::string themesPath, atlasDir;
    float limit = 1.0f;
    int closest = kClosestShown;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--themes") {
            themesPath = argv[i + 1];
        } else if (key == "--atlases") {
            atlasDir = argv[i + 1];
        } else if (key == "--limit") {
            limit = std::strtof(argv[i + 1], nullptr);
        } else if (key == "--closest") {
            closest = std::atoi(argv[i + 1]);
        } else {
            return Usage();
        }
    }
    if (argc % 2 == 0 || themesPath.empty() || atlasDir.empty() || !(limit > 0) || closest < 0) {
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
    int twins = 0;
    bool bFailed = false;
    for (const ThemeReport& report : reports) {
        if (report.bFailed) {
            std::fprintf(stderr, "lookalike_check: %s\n", report.text.c_str());
            bFailed = true;
            continue;
        }
        std::fputs(report.text.c_str(), stdout);
        twins += report.twins;
    }
    if (bFailed) {
        return 1;
    }
    if (twins > 0) {
        std::printf("lookalike_check: %d near-twin pairs (score under %.2f)\n", twins, limit);
        return 1;
    }
    std::printf("lookalike_check: no near-twins (every pair scores %.2f or more)\n", limit);
    return 0;
}
