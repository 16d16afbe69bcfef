/*
 * Checks that a theme's icons can be told apart in full colour and by players who see colours
 * differently. Each theme is four distinct icons plus two discs that differ at most in colour, and
 * the check sorts alike pairs into twins, which match even in colour, and pairs kept apart by
 * colour only. The last test looks directly at the colours each vision produces.
 */
#include "ThemeCheck.h"

#include "PaintedCell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace om::tools {
namespace {

constexpr int kCell = 128;

RgbaImage Paint(const std::function<bool(float, float)>& inside, Rgb c) {
    return PaintOver(inside, c, RgbaImage(kCell, kCell));
}

RgbaImage Disc(Rgb c) {
    return Paint([](float x, float y) { return std::hypot(x - 64, y - 64) < 50; }, c);
}

// Icons of their own shapes and colours, which every player tells apart.
std::vector<RgbaImage> Distinct() {
    // These four take indices 0 to 3, so discs added after them are cells 4 and 5, the pair the
    // tests expect.
    return {
        Paint([](float x, float y) { return std::abs(x - 64) < 56 && std::abs(y - 64) < 8; },
              {0.1f, 0.3f, 0.95f}),
        Paint(
            [](float x, float y) {
                const float r = std::hypot(x - 64, y - 64);
                return r > 36 && r < 52;
            },
            {0.2f, 0.2f, 0.2f}),
        Paint([](float x, float y) { return std::abs(x - 64) < 8 || std::abs(y - 64) < 8; },
              {1.0f, 0.8f, 0.1f}),
        Paint([](float x, float y) { return y > 20 && std::abs(x - 64) < (y - 20) * 0.5f; },
              {0.6f, 0.2f, 0.8f}),
    };
}

// A red and a green disc as light as each other: apart in colour, one and the same to a player
// without red or green cones.
constexpr Rgb kRed = {0.95f, 0.25f, 0.2f};
constexpr Rgb kGreen = {0.25f, 0.62f, 0.2f};

TEST(ThemeCheck, APlantedRedGreenPairPassesInColourAndFailsForColourBlindPlayers) {
    std::vector<RgbaImage> cells = Distinct();
    cells.push_back(Disc(kRed));
    cells.push_back(Disc(kGreen));
    const ThemeCheck check(cells, 1.0f);
    // Red and green still differ in full colour, so the pair must not be reported here.
    EXPECT_TRUE(check.Twins().empty());
    for (Vision vision : {Vision::Deuteranopia, Vision::Protanopia, Vision::Greyscale}) {
        const auto& alike = check.ColourOnly(vision);
        // Exactly one pair also shows that the four distinct icons stay apart in this vision;
        // stopping here on a mismatch keeps alike[0] from reading an empty list.
        ASSERT_EQ(alike.size(), 1u) << VisionName(vision);
        EXPECT_EQ(alike[0].first, 4) << VisionName(vision);
        EXPECT_EQ(alike[0].second, 5) << VisionName(vision);
    }
    EXPECT_FALSE(check.ColourBlindSafe());
}

TEST(ThemeCheck, ARedAndABlueDiscStayApartForEveryoneAndATwinInColourIsNoColourOnlyPair) {
    std::vector<RgbaImage> cells = Distinct();
    cells.push_back(Disc(kRed));
    cells.push_back(Disc({0.1f, 0.3f, 0.95f}));
    const ThemeCheck apart(cells, 1.0f);
    EXPECT_TRUE(apart.Twins().empty());
    EXPECT_TRUE(apart.ColourOnly(Vision::Deuteranopia).empty());
    EXPECT_TRUE(apart.ColourOnly(Vision::Protanopia).empty());
    EXPECT_TRUE(apart.ColourBlindSafe());

    // Both discs are now the same red. The pair belongs to Twins() and must not be listed again as
    // one that colour keeps apart.
    cells.back() = Disc(kRed);
    const ThemeCheck twins(cells, 1.0f);
    ASSERT_EQ(twins.Twins().size(), 1u);
    EXPECT_TRUE(twins.ColourOnly(Vision::Deuteranopia).empty());
}

TEST(Vision, EachVisionSeesItsOwnColours) {
    const RgbaImage red = Disc(kRed);
    // Kept in a variable because At() points into the image, and a temporary would be gone by the
    // next statement.
    const RgbaImage greyRed = Seen(red, Vision::Greyscale);
    // The centre of the disc is opaque, so its premultiplied channels are the plain colour.
    const float* grey = greyRed.At(64, 64);
    EXPECT_FLOAT_EQ(grey[0], grey[1]);
    EXPECT_FLOAT_EQ(grey[1], grey[2]);
    // Red, to both red-green blindnesses, is a dim olive: as much green as red, little blue.
    for (Vision vision : {Vision::Deuteranopia, Vision::Protanopia}) {
        const RgbaImage seenRed = Seen(red, vision);
        const float* seen = seenRed.At(64, 64);
        EXPECT_NEAR(seen[0], seen[1], 0.12f) << VisionName(vision);
        EXPECT_LT(seen[2], seen[0]) << VisionName(vision);
        // Transparent pixels stay transparent.
        EXPECT_FLOAT_EQ(seenRed.At(0, 0)[3], 0.0f) << VisionName(vision);
    }
    // Full colour vision must leave the red as it was.
    EXPECT_FLOAT_EQ(Seen(red, Vision::Colour).At(64, 64)[0], red.At(64, 64)[0]);
}

}  // namespace
}  // namespace om::tools
