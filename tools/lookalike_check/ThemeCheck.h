#pragma once

#include <array>
#include <vector>

#include "SurfaceImage.h"
#include "Vision.h"
#include "likeness/IconLikeness.h"

namespace om::tools {

// One theme's icons scored pair by pair, in colour and as players without colour vision or
// with red-green colour blindness see them.
class ThemeCheck {
  public:
    struct Pair {
        int first = 0, second = 0;  // icon indices, first < second
        IconLikeness::Likeness likeness;
        float score = 0;
    };

    // cells: the theme's icons in order; limit: the near-twin score.
    ThemeCheck(const std::vector<RgbaImage>& cells, float limit);

    // Every pair in colour, the closest first.
    const std::vector<Pair>& ByCloseness() const { return closest; }
    // The near-twins in colour, the closest first.
    std::vector<Pair> Twins() const;
    // Under a vision other than colour: the pairs that become near-twins there although
    // colour tells them apart, the closest first.
    const std::vector<Pair>& ColourOnly(Vision vision) const {
        return colourOnly[static_cast<size_t>(vision)];
    }
    // No pair that only colour tells apart for a player with deuteranopia or protanopia, the
    // red-green blindness of most colour-blind players. Greyscale (no colour vision at all,
    // about one in 30,000) is listed, not counted: a theme of fruit and sweets would have to
    // give up what it is to pass it.
    bool ColourBlindSafe() const;

  private:
    float limit;
    std::vector<Pair> closest;
    std::array<std::vector<Pair>, std::size(kVisions)> colourOnly;
};

}  // namespace om::tools
