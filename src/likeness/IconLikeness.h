#pragma once

#include <array>
#include <vector>

#include "likeness/RgbaImage.h"

namespace om {

// What a glance takes in of an icon: its colours and its outline at a small size, at every
// turn a card may show it at, whatever its size on the card. Two icons are near-twins when
// some turn of one is nearly the same picture as the other, or when both are made of the
// same colours and share most of their outline.
class IconLikeness {
  public:
    static constexpr int kSize = 32;
    static constexpr int kTurnStep = 15;  // degrees
    static constexpr int kTurns = 360 / kTurnStep;

    // The near-twin limits of each measure, set on the pairs players mistook: in Cute the
    // hearts drawn alike (red, sparkling, with a ribbon) and every round yellow face score
    // under the picture limit, and the heart with an arrow shares the sparkling heart's
    // colours and most of its outline.
    static constexpr float kTwinPicture = 0.165f;
    static constexpr float kTwinPalette = 0.10f;
    static constexpr float kTwinOutline = 0.32f;

    struct Likeness {
        // Mean perceptual colour difference over the pixels either covers, as seen on a white
        // card, plus the difference in coverage, at the closest turn: 0 for the same picture.
        float picture = 0;
        // Share of the colours (by coverage) one icon would have to change to get the other's
        // palette: 0 to 1, whatever the layout.
        float palette = 0;
        // Share of the covered area the two outlines do not share at their closest turn.
        float outline = 0;
        // The turn of the second icon (degrees clockwise) that brings its picture closest.
        int turn = 0;

        // Under 1 for near-twins: the lower of the picture's ratio to its limit and the
        // higher of the palette's and the outline's ratios to theirs.
        float Score() const;
    };

    // `cell` is a square picture with premultiplied colour, such as one cell of an atlas.
    explicit IconLikeness(const RgbaImage& cell);

    Likeness Compare(const IconLikeness& other) const;

  private:
    static constexpr int kPixels = kSize * kSize;
    // A glance also sees blobs: the picture blurred to this size, where small parts no
    // longer count and colour and mass decide.
    static constexpr int kCoarseSize = 8;
    static constexpr int kCoarsePixels = kCoarseSize * kCoarseSize;
    static constexpr int kLightBins = 6;
    static constexpr int kHueBins = 7;

    // One turn of the picture: Oklab colour over white, and coverage.
    template <int N>
    struct Plane {
        std::array<float, N> lightness, greenRed, blueYellow, coverage;
        void Fill(const RgbaImage& picture);
        float Distance(const Plane& other) const;
        float OutlineDistance(const Plane& other) const;
    };

    void FillPalette(const RgbaImage& picture);

    std::vector<Plane<kPixels>> turns;
    std::vector<Plane<kCoarsePixels>> coarseTurns;
    // Coverage-weighted share of the colours in soft Oklab bins.
    std::array<float, kLightBins * kHueBins * kHueBins> palette{};
};

}  // namespace om
