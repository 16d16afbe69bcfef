#include "AppIconPainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace om::tools {
namespace {

// An atlas whose every cell is one opaque colour of its own, so a picked cell can be told
// from its neighbours anywhere on the icon.
RgbaImage ColouredAtlas(int width) {
    RgbaImage atlas(width, width);
    const int cell = width / AppIconPainter::kColumns;
    for (int y = 0; y < width; ++y) {
        for (int x = 0; x < width; ++x) {
            const int k = (y / cell) * AppIconPainter::kColumns + x / cell;
            float* p = atlas.At(x, y);
            p[0] = (k % 4) / 3.0f;
            p[1] = ((k / 4) % 4) / 3.0f;
            p[2] = (k / 16) / 3.0f;
            p[3] = 1.0f;
        }
    }
    return atlas;
}

void ExpectColourOfCell(const float* p, int k) {
    EXPECT_NEAR(p[0], (k % 4) / 3.0f, 0.01f);
    EXPECT_NEAR(p[1], ((k / 4) % 4) / 3.0f, 0.01f);
    EXPECT_NEAR(p[2], (k / 16) / 3.0f, 0.01f);
    EXPECT_NEAR(p[3], 1.0f, 0.01f);
}

// The same icon from atlases of 128, 256 and 32 px cells: exactly 256 x 256, transparent
// corners, the middle icon from the asked cell, and a white card around it.
TEST(AppIconPainterTest, PaintsTheCardFromAnyCellSize) {
    for (int width : {1024, 2048, 256}) {
        SCOPED_TRACE(width);
        RgbaImage icon;
        std::string error;
        ASSERT_TRUE(AppIconPainter().Paint(ColouredAtlas(width), {42, 1, 2, 3, 4}, &icon, &error))
            << error;
        ASSERT_EQ(icon.Width(), AppIconPainter::kSize);
        ASSERT_EQ(icon.Height(), AppIconPainter::kSize);
        for (auto [x, y] : {std::pair{0, 0}, {255, 0}, {0, 255}, {255, 255}})
            EXPECT_EQ(icon.At(x, y)[3], 0.0f) << x << "," << y;
        // The middle icon covers 38% of the icon; well inside it only cell 42 shows.
        for (int d : {-40, 0, 40})
            ExpectColourOfCell(icon.At(128 + d, 128 + d), 42);
        // Between the middle icon and the rim, at the bottom: the white face.
        const float* face = icon.At(128, 222);
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(face[c], 1.0f, 0.01f);
    }
}

TEST(AppIconPainterTest, CellAveragesThePixelsItCovers) {
    RgbaImage atlas(16, 16);
    // Cell 9 (second row, second column) of 2 x 2 px: one opaque white pixel of four.
    atlas.At(2, 2)[0] = atlas.At(2, 2)[1] = atlas.At(2, 2)[2] = atlas.At(2, 2)[3] = 1.0f;
    const RgbaImage shrunk = AppIconPainter::Cell(atlas, 9, 1);
    EXPECT_NEAR(shrunk.At(0, 0)[3], 0.25f, 1e-6f);
    const RgbaImage enlarged = AppIconPainter::Cell(atlas, 9, 4);
    EXPECT_EQ(enlarged.At(0, 0)[3], 1.0f);
    EXPECT_EQ(enlarged.At(1, 1)[3], 1.0f);
    EXPECT_EQ(enlarged.At(2, 2)[3], 0.0f);
    EXPECT_EQ(enlarged.At(3, 0)[3], 0.0f);
}

TEST(AppIconPainterTest, RefusesWhatIsNoAtlasOrNoCell) {
    struct Case {
        int width, height;
        std::vector<int> cells;
        const char* error;
    } cases[] = {
        {1024, 512, {0}, "the atlas is 1024x512, not a square of 8 x 8 cells"},
        {1020, 1020, {0}, "the atlas is 1020x1020, not a square of 8 x 8 cells"},
        {0, 0, {0}, "the atlas is 0x0, not a square of 8 x 8 cells"},
        {1024, 1024, {64}, "cell 64 is outside the atlas"},
        {1024, 1024, {0, -1}, "cell -1 is outside the atlas"},
        {1024, 1024, {}, "an icon takes 1 to 5 cells, not 0"},
        {1024, 1024, {0, 1, 2, 3, 4, 5}, "an icon takes 1 to 5 cells, not 6"},
    };
    for (const Case& c : cases) {
        RgbaImage icon;
        std::string error;
        EXPECT_FALSE(AppIconPainter().Paint(RgbaImage(c.width, c.height), c.cells, &icon, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(icon.Width(), 0);
    }
}

}  // namespace
}  // namespace om::tools
