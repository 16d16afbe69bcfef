#include "EmojiFont.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>

namespace om::tools {
namespace {

class EmojiFontTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        std::string error;
        ASSERT_TRUE(font->Open(ONEMATCH_EMOJI_FONT, &error)) << error;
    }
    void TearDown() override {
        // The font must close before the library shuts down.
        font.reset();
        TTF_Quit();
    }
    std::unique_ptr<EmojiFont> font = std::make_unique<EmojiFont>();
};

TEST_F(EmojiFontTest, RendersAColourPicture) {
    RgbaImage image;
    std::string error;
    ASSERT_TRUE(font->Render("\xF0\x9F\x8D\x8E", &image, &error)) << error;  // red apple
    EXPECT_FALSE(image.IsTransparent());
    // A red apple: somewhere a clearly red, opaque pixel (a grey or white render would fail).
    bool bRed = false;
    for (int y = 0; y < image.Height() && !bRed; ++y) {
        for (int x = 0; x < image.Width() && !bRed; ++x) {
            const float* p = image.At(x, y);
            bRed = p[3] > 0.9f && p[0] > 0.7f && p[1] < 0.4f;
        }
    }
    EXPECT_TRUE(bRed);
}

TEST_F(EmojiFontTest, JoinsASequenceIntoOnePicture) {
    RgbaImage image;
    std::string error;
    // polar bear: bear, zero-width joiner, snowflake, variation selector
    ASSERT_TRUE(
        font->Render("\xF0\x9F\x90\xBB\xE2\x80\x8D\xE2\x9D\x84\xEF\xB8\x8F", &image, &error))
        << error;
    EXPECT_LE(image.Width(), image.Height() * 3 / 2);
}

TEST_F(EmojiFontTest, AMissingGlyphIsAnError) {
    RgbaImage image;
    std::string error;
    EXPECT_FALSE(font->Render("\xEE\x80\x80", &image, &error));  // U+E000, private use
    EXPECT_NE(error.find("U+E000"), std::string::npos) << error;
}

TEST_F(EmojiFontTest, TwoPicturesInARowAreAnError) {
    RgbaImage image;
    std::string error;
    EXPECT_FALSE(font->Render("\xF0\x9F\x8D\x8E\xF0\x9F\x8D\x8E", &image, &error));
    EXPECT_NE(error.find("one picture"), std::string::npos) << error;
}

}  // namespace
}  // namespace om::tools
