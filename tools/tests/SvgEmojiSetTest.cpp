#include "SvgEmojiSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TempFolder.h"

namespace om::tools {
namespace {

// U+1F534 large red circle, U+2764 U+FE0F red heart, U+1F7E6 blue square.
constexpr const char* kRedCircle = "\xF0\x9F\x94\xB4";
constexpr const char* kRedHeart = "\xE2\x9D\xA4\xEF\xB8\x8F";
constexpr const char* kBlueSquare = "\xF0\x9F\x9F\xA6";

// A small set in the Iconify layout: a disc drawn to the edges of its 128 x 128 frame, a
// plain alias of it, and a flipped alias, which needs more than its parent's body.
class SvgEmojiSetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder.Write("icons.json", R"({
            "prefix": "t", "width": 128, "height": 128,
            "icons": {"red-disc": {"body": "<circle cx=\"64\" cy=\"64\" r=\"64\" fill=\"#ff0000\"/>"}},
            "aliases": {"heart": {"parent": "red-disc"},
                        "flipped": {"parent": "red-disc", "hFlip": true}}})");
        folder.Write("chars.json", R"({"1f534": "red-disc", "2764": "heart", "1f7e6": "flipped"})");
        std::string error;
        ASSERT_TRUE(set.Open(folder.Path().string(), &error)) << error;
    }
    TempFolder folder;
    SvgEmojiSet set;
};

TEST(SvgEmojiSetKey, SpellsCodePointsTheWayTheSetDoes) {
    struct Case {
        const char* text;
        const char* key;
    } cases[] = {
        {"\xE2\x98\x80\xEF\xB8\x8F", "2600"},  // sun with its variation selector
        {"\xF0\x9F\x90\xBB\xE2\x80\x8D\xE2\x9D\x84\xEF\xB8\x8F", "1f43b-200d-2744"},  // polar bear
        {"\xF0\x9F\x8D\x8E", "1f34e"},                                                // red apple
        {"A", "0041"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SvgEmojiSet::KeyOf(c.text), c.key) << c.key;
    }
}

TEST_F(SvgEmojiSetTest, FindsPicturesByCodePointsThroughPlainAliases) {
    EXPECT_TRUE(set.Has(kRedCircle));
    EXPECT_TRUE(set.Has(kRedHeart));            // FE0F dropped, alias followed
    EXPECT_FALSE(set.Has(kBlueSquare));         // a flipped alias is not its parent
    EXPECT_FALSE(set.Has("\xF0\x9F\x8D\x8E"));  // not in the set
    EXPECT_EQ(set.Size(), 2u);
}

TEST_F(SvgEmojiSetTest, RendersFittedIntoTheBoxWithStraightColourAtTheEdges) {
    RgbaImage image;
    std::string error;
    // A box wider than tall: the square artwork fits its height and centres across.
    const SvgEmojiSet::Box box = {20, 8, 200, 160};
    ASSERT_TRUE(set.Render(kRedCircle, 256, 200, box, &image, &error)) << error;
    ASSERT_EQ(image.Width(), 256);
    ASSERT_EQ(image.Height(), 200);
    int x0, y0, x1, y1;
    ASSERT_TRUE(image.Bounds(0.5f, &x0, &y0, &x1, &y1));
    EXPECT_NEAR(x0, 40, 1);  // 20 + (200 - 160) / 2
    EXPECT_NEAR(x1, 199, 1);
    EXPECT_NEAR(y0, 8, 1);
    EXPECT_NEAR(y1, 167, 1);
    EXPECT_FLOAT_EQ(image.At(120, 88)[3], 1.0f);
    EXPECT_FLOAT_EQ(image.At(120, 88)[0], 1.0f);
    EXPECT_FLOAT_EQ(image.At(5, 5)[3], 0.0f);
    // Anti-aliased rim pixels are premultiplied red: colour equal to alpha, never darker
    // (a dark fringe) nor any green or blue.
    int rim = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const float* p = image.At(x, y);
            if (p[3] > 0.05f && p[3] < 0.95f) {
                ++rim;
                EXPECT_NEAR(p[0], p[3], 1.5f / 255.0f) << x << "," << y;
                EXPECT_EQ(p[1], 0.0f);
                EXPECT_EQ(p[2], 0.0f);
            }
        }
    }
    EXPECT_GT(rim, 100);
}

TEST_F(SvgEmojiSetTest, AMissingPictureIsAnError) {
    RgbaImage image;
    std::string error;
    EXPECT_FALSE(set.Render(kBlueSquare, 64, 64, {0, 0, 64, 64}, &image, &error));
    EXPECT_NE(error.find("1f7e6"), std::string::npos) << error;
}

TEST(SvgEmojiSetOpen, SaysWhatIsWrongWithTheFolder) {
    struct Case {
        const char* icons;  // nullptr: no file
        const char* chars;
        const char* message;
    } cases[] = {
        {nullptr, "{}", "icons.json: cannot open"},
        {"{\"icons\": {}}", nullptr, "chars.json: cannot open"},
        {"{\"icons\": {", "{}", "icons.json: not a JSON object"},
        {"[1, 2]", "{}", "icons.json: not a JSON object"},
        {"{\"width\": 128}", "{}", "no \"icons\" object"},
        {"{\"icons\": {\"a\": {\"body\": \"<g/>\"}}}", "{\"1f600\": \"b\"}", "no emoji pictures"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        if (c.icons) {
            folder.Write("icons.json", c.icons);
        }
        if (c.chars) {
            folder.Write("chars.json", c.chars);
        }
        SvgEmojiSet set;
        std::string error;
        EXPECT_FALSE(set.Open(folder.Path().string(), &error)) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace om::tools
