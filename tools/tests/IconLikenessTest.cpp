/*
 * Checks when two icon pictures count as twins, which the tests read as a Score() below 1. Shapes
 * are predicates on pixel centres, painted in flat colours into 256 px cells and layered into
 * faces or a knobbed bar, some then redrawn turned, shrunk or shifted. Compare measures a pair's
 * picture, palette and outline distances and the turn that aligns them. The last test fills in the
 * distances by hand, so scoring is checked apart from measuring.
 */
#include "PaintedCell.h"
#include "likeness/IconLikeness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace om::tools {
namespace {

// The shapes below take 128 as the centre, so a new size means moving them too.
constexpr int kCell = 256;

constexpr Rgb kRed = {0.95f, 0.25f, 0.2f};
constexpr Rgb kBlue = {0.1f, 0.3f, 0.95f};
constexpr Rgb kYellow = {1.0f, 0.8f, 0.1f};
constexpr Rgb kBrown = {0.35f, 0.2f, 0.1f};
// Weighted 0.299, 0.587 and 0.114 for red, green and blue, kRed comes to about 0.45 and this to
// about 0.46, so hue has to tell them apart.
constexpr Rgb kGreen = {0.25f, 0.62f, 0.2f};  // about as light as kRed

RgbaImage Paint(const std::function<bool(float, float)>& inside, Rgb colour,
                RgbaImage cell = RgbaImage(kCell, kCell)) {
    return PaintOver(inside, colour, std::move(cell));
}

std::function<bool(float, float)> Disc(float cx, float cy, float r) {
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

// A yellow face: a disc with two dark eyes and a mouth placed by `mouthY`.
RgbaImage Face(float mouthY, float mouthWidth) {
    // Later shapes overwrite earlier ones, so the disc comes before the eyes and mouth.
    RgbaImage face = Paint(Disc(128, 128, 110), kYellow);
    face = Paint(Disc(90, 100, 12), kBrown, face);
    face = Paint(Disc(166, 100, 12), kBrown, face);
    return Paint(
        [=](float x, float y) {
            // `mouthWidth` is half the width: 40 gives a mouth of 80 by 16 px.
            return std::abs(x - 128) < mouthWidth && std::abs(y - mouthY) < 8;
        },
        kBrown, face);
}

// Something with no symmetry: a red bar with a blue knob at one end.
RgbaImage Flag() {
    RgbaImage flag =
        Paint([](float x, float y) { return x > 40 && x < 200 && y > 110 && y < 150; }, kRed);
    return Paint(Disc(200, 90, 30), kBlue, flag);
}

RgbaImage Turned(const RgbaImage& picture, float degrees, float scale = 1.0f, float dx = 0,
                 float dy = 0) {
    RgbaImage out(kCell, kCell);
    // What falls outside the cell is lost. The flag's knob reaches about 111 px from the centre,
    // within the half cell of 128, so no turn at full size cuts it.
    out.Draw(picture, kCell * 0.5f + dx, kCell * 0.5f + dy, scale, degrees);
    return out;
}

// The order matters for `turn`, which is how far `b` must turn to match `a`.
IconLikeness::Likeness Compare(const RgbaImage& a, const RgbaImage& b) {
    return IconLikeness(a).Compare(IconLikeness(b));
}

TEST(IconLikeness, TheSamePictureIsATwinAtAnyTurnSizeOrPlace) {
    const RgbaImage flag = Flag();
    struct Case {
        const char* label;
        RgbaImage other;
        int turn;          // the turn of `other` that brings it back
        float maxPicture;  // resampling softens the copy a little
    } cases[] = {
        {"itself", flag, 0, 0.0f},
        {"turned a quarter clockwise", Turned(flag, 90), 270, 0.06f},
        {"turned 45 degrees", Turned(flag, 45), 315, 0.06f},
        {"smaller and off centre", Turned(flag, 0, 0.7f, 30, -20), 0, 0.12f},
    };
    for (const Case& c : cases) {
        const IconLikeness::Likeness likeness = Compare(flag, c.other);
        EXPECT_LT(likeness.Score(), 1.0f) << c.label;
        EXPECT_LE(likeness.picture, c.maxPicture) << c.label;
        // An exact turn can be expected only because the flag has no symmetry; a disc would fit at
        // any angle.
        EXPECT_EQ(likeness.turn, c.turn) << c.label;
    }
}

TEST(IconLikeness, FacesOfOneColourAreTwinsAndDifferentThingsAreNot) {
    struct Case {
        const char* label;
        RgbaImage a, b;
        bool bTwins;
    } cases[] = {
        {"two yellow faces", Face(170, 40), Face(180, 25), true},
        {"a red and a blue disc", Paint(Disc(128, 128, 100), kRed),
         Paint(Disc(128, 128, 100), kBlue), false},
        {"a red and a green disc as light", Paint(Disc(128, 128, 100), kRed),
         Paint(Disc(128, 128, 100), kGreen), false},
        {"a red disc and a red bar", Paint(Disc(128, 128, 100), kRed),
         Paint([](float x, float y) { return std::abs(x - 128) < 110 && std::abs(y - 128) < 14; },
               kRed),
         false},
        {"a face and the knobbed bar", Face(170, 40), Flag(), false},
    };
    for (const Case& c : cases) {
        const IconLikeness::Likeness likeness = Compare(c.a, c.b);
        EXPECT_EQ(likeness.Score() < 1.0f, c.bTwins)
            << c.label << ": score " << likeness.Score() << " picture " << likeness.picture
            << " palette " << likeness.palette << " outline " << likeness.outline;
    }
}

TEST(IconLikeness, PaletteAndOutlineMeasureTheirOwnThing) {
    const RgbaImage red = Paint(Disc(128, 128, 100), kRed);
    const IconLikeness::Likeness recoloured = Compare(red, Paint(Disc(128, 128, 100), kBlue));
    EXPECT_LT(recoloured.outline, 0.01f);
    EXPECT_GT(recoloured.palette, 0.95f);
    const IconLikeness::Likeness reshaped = Compare(
        red,
        Paint([](float x, float y) { return std::abs(x - 128) < 110 && std::abs(y - 128) < 14; },
              kRed));
    // The disc covers about 31,400 px and the bar 220 x 28 = 6,160, so the palette must not depend
    // on how much area a colour fills.
    EXPECT_LT(reshaped.palette, 0.05f);
    EXPECT_GT(reshaped.outline, 0.4f);
}

TEST(IconLikeness, NearTwinsByPictureOrBySharedColoursAndOutline) {
    struct Case {
        float picture, palette, outline;
        bool bTwins;
    } cases[] = {
        {0.10f, 0.90f, 0.00f, true},   // the same drawing in another colour
        {0.30f, 0.05f, 0.20f, true},   // other details, same colours and outline
        {0.30f, 0.05f, 0.50f, false},  // same colours, other outline
        {0.30f, 0.20f, 0.10f, false},  // same outline, other colours
        {0.17f, 0.50f, 0.50f, false},
    };
    // The rows bracket the limits: a picture distance of 0.10 is enough despite a palette of 0.90,
    // while 0.17 is not with both others at 0.50. At 0.30, palette and outline must both be low.
    for (const Case& c : cases) {
        IconLikeness::Likeness likeness;
        likeness.picture = c.picture;
        likeness.palette = c.palette;
        likeness.outline = c.outline;
        EXPECT_EQ(likeness.Score() < 1.0f, c.bTwins)
            << c.picture << " " << c.palette << " " << c.outline;
    }
}

}  // namespace
}  // namespace om::tools
