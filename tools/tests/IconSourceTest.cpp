#include "IconSource.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TempFolder.h"

namespace om::tools {
namespace {

constexpr const char* kApple = "\xF0\x9F\x8D\x8E";   // U+1F34E red apple
constexpr const char* kBanana = "\xF0\x9F\x8D\x8C";  // U+1F34C banana

// The real font, and a vector set whose "apple" is a blue square filling its frame: nothing
// like the font's apple, and easy to measure.
class IconSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        std::string error;
        ASSERT_TRUE(font->Open(ONEMATCH_EMOJI_FONT, &error)) << error;
        folder.Write("icons.json", R"({"width": 128, "height": 128, "icons": {
            "apple": {"body": "<rect width=\"128\" height=\"128\" fill=\"#0000ff\"/>"}}})");
        folder.Write("chars.json", R"({"1f34e": "apple"})");
        ASSERT_TRUE(vectors.Open(folder.Path().string(), &error)) << error;
    }
    void TearDown() override {
        font.reset();
        TTF_Quit();
    }
    // The font's picture enlarged into a cell, as the atlas had it before vector art.
    RgbaImage FromFont(const char* text, int cell) {
        RgbaImage glyph, out(cell, cell);
        std::string error;
        EXPECT_TRUE(font->Render(text, &glyph, &error)) << error;
        out.DrawFitted(glyph, 0, 0, cell, cell);
        return out;
    }
    std::unique_ptr<EmojiFont> font = std::make_unique<EmojiFont>();
    TempFolder folder;
    SvgEmojiSet vectors;
};

TEST_F(IconSourceTest, FallsBackToTheFontAndSaysWhy) {
    struct Case {
        const char* label;
        const SvgEmojiSet* set;
        const char* text;
        const char* why;
    } cases[] = {
        {"no set", nullptr, kApple, "no vector set"},
        {"not in the set", &vectors, kBanana, "not in the vector set"},
        {"a different drawing", &vectors, kApple, "differs from the font's"},
    };
    for (const Case& c : cases) {
        const IconSource source(*font, c.set, 0.3f);
        RgbaImage cell;
        std::string fallback, error;
        ASSERT_TRUE(source.Paint(c.text, 256, &cell, &fallback, &error)) << c.label << error;
        EXPECT_NE(fallback.find(c.why), std::string::npos) << c.label << ": " << fallback;
        EXPECT_EQ(IconSource::Difference(cell, FromFont(c.text, 256)), 0.0f) << c.label;
    }
}

TEST_F(IconSourceTest, VectorArtTakesTheFontPicturesPlaceInTheCell) {
    // Accept any drawing, to see where the square lands.
    const IconSource source(*font, &vectors, 4.0f);
    RgbaImage cell;
    std::string fallback, error;
    ASSERT_TRUE(source.Paint(kApple, 256, &cell, &fallback, &error)) << error;
    EXPECT_EQ(fallback, "");
    ASSERT_EQ(cell.Width(), 256);
    ASSERT_EQ(cell.Height(), 256);
    EXPECT_FLOAT_EQ(cell.At(128, 128)[2], 1.0f);
    // The font's frame is wider than tall; its artwork is the square of the frame's height,
    // centred, and so is the vector artwork.
    int fx0, fy0, fx1, fy1, x0, y0, x1, y1;
    ASSERT_TRUE(FromFont(kApple, 256).Bounds(0.5f, &fx0, &fy0, &fx1, &fy1));
    ASSERT_TRUE(cell.Bounds(0.5f, &x0, &y0, &x1, &y1));
    EXPECT_NEAR(x1 - x0, y1 - y0, 1);
    EXPECT_LT(x1 - x0, 250);
    EXPECT_NEAR((x0 + x1) * 0.5, 127.5, 1.0);
    EXPECT_NEAR((y0 + y1) * 0.5, 127.5, 1.0);
    // The apple itself sits inside that square.
    EXPECT_GE(fx0, x0 - 1);
    EXPECT_LE(fx1, x1 + 1);
    EXPECT_GE(fy0, y0 - 1);
    EXPECT_LE(fy1, y1 + 1);
}

TEST_F(IconSourceTest, AMissingGlyphStillFails) {
    const IconSource source(*font, &vectors, 0.3f);
    RgbaImage cell;
    std::string fallback, error;
    EXPECT_FALSE(source.Paint("\xEE\x80\x80", 256, &cell, &fallback, &error));
    EXPECT_NE(error.find("U+E000"), std::string::npos) << error;
}

TEST(IconSourceDifference, CountsChangeAgainstCoverage) {
    RgbaImage red(4, 4), blue(4, 4), half(4, 4), empty(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            red.At(x, y)[0] = red.At(x, y)[3] = 1.0f;
            blue.At(x, y)[2] = blue.At(x, y)[3] = 1.0f;
            if (x < 2) {
                half.At(x, y)[0] = half.At(x, y)[3] = 1.0f;
            }
        }
    }
    EXPECT_EQ(IconSource::Difference(red, red), 0.0f);
    EXPECT_EQ(IconSource::Difference(empty, empty), 0.0f);
    EXPECT_FLOAT_EQ(IconSource::Difference(red, blue), 2.0f);  // same shape, other colour
    EXPECT_FLOAT_EQ(IconSource::Difference(red, half), 1.0f);  // half the shape missing
    EXPECT_FLOAT_EQ(IconSource::Difference(red, empty), 2.0f);
    EXPECT_EQ(IconSource::Difference(red, RgbaImage(4, 5)), 4.0f);  // sizes differ
}

}  // namespace
}  // namespace om::tools
