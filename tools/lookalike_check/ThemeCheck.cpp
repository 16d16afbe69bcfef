/*
 * Scores the icons of a theme against each other under each vision, all in the constructor; the
 * other methods only read the sorted results. Lower scores mean more alike, and a score below
 * `limit` makes a near-twin.
 */
#include "ThemeCheck.h"

#include <algorithm>

namespace om::tools {

namespace {

void ClosestFirst(std::vector<ThemeCheck::Pair>& pairs) {
    std::sort(pairs.begin(), pairs.end(), [](const ThemeCheck::Pair& a, const ThemeCheck::Pair& b) {
        return a.score < b.score;
    });
}

}  // namespace

ThemeCheck::ThemeCheck(const std::vector<RgbaImage>& cells, float nearTwin) : limit(nearTwin) {
    const int count = static_cast<int>(cells.size());
    std::array<std::vector<Pair>, std::size(kVisions)> pairs;
    for (size_t v = 0; v < std::size(kVisions); ++v) {
        std::vector<IconLikeness> looks;
        looks.reserve(cells.size());
        for (const RgbaImage& cell : cells)
            looks.emplace_back(Seen(cell, kVisions[v]));
        for (int i = 0; i < count; ++i) {
            // Starting past i takes each pair once: 4 icons give 3 + 2 + 1 = 6 pairs.
            for (int j = i + 1; j < count; ++j) {
                const IconLikeness::Likeness likeness = looks[i].Compare(looks[j]);
                pairs[v].push_back({i, j, likeness, likeness.Score()});
            }
        }
    }
    // The pairs lie in the same order under every vision.
    for (size_t v = 1; v < std::size(kVisions); ++v) {
        for (size_t p = 0; p < pairs[v].size(); ++p) {
            // Index 0 is full colour. With limit 1, a pair scoring 0.8 here and 1.3 in colour is
            // kept; one at 0.9 in colour is already a twin.
            if (pairs[v][p].score < limit && pairs[0][p].score >= limit)
                colourOnly[v].push_back(pairs[v][p]);
        }
        ClosestFirst(colourOnly[v]);
    }
    // Must follow the loop above, which matches unsorted lists by position.
    closest = std::move(pairs[0]);
    ClosestFirst(closest);
}

std::vector<ThemeCheck::Pair> ThemeCheck::Twins() const {
    std::vector<Pair> twins;
    for (const Pair& p : closest) {
        // Sorted ascending, so no later pair can be under the limit.
        if (p.score >= limit)
            break;
        twins.push_back(p);
    }
    return twins;
}

bool ThemeCheck::ColourBlindSafe() const {
    return ColourOnly(Vision::Deuteranopia).empty() && ColourOnly(Vision::Protanopia).empty();
}

}  // namespace om::tools
