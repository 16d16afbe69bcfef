/*
 * Checks the loader of the icon list, a text with bracketed theme headings followed by
 * tab-separated lines of code point, emoji and name. Most tests generate a complete list, damage
 * one thing in it, pass it through a temporary file and look for a telling phrase in the error.
 * Others load an intact list and check the icons and theme numbers that come out, one of them
 * using the real asset file.
 */
#include "ThemeList.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace om::tools {
namespace {

// One file per test and process: ctest runs the tests in parallel.
std::string WriteTemp(const std::string& text) {
    // The test info is null outside a running test, so this helper must be called from within a
    // test body.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto path = std::filesystem::temp_directory_path() /
                      ("onematch-tooltest-themes-" + std::string(info->name()) + "-" +
                       std::to_string(getpid()) + ".txt");
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // loader opens the path.
    std::ofstream(path) << text;
    return path.string();
}

bool LoadText(ThemeList& list, const std::string& text, std::string* error) {
    const std::string path = WriteTemp(text);
    const bool bLoaded = list.Load(path, error);
    std::filesystem::remove(path);
    return bLoaded;
}

// A complete file with made-up icons (code points from U+1F300 up), themes in file order.
std::string Synthetic(const std::vector<std::string>& order, int count = 57) {
    std::string text = "# test\n";
    unsigned next = 0x1F300;
    for (const std::string& name : order) {
        text += "[" + name + "]\n";
        // The code point carries on from one theme to the next, so no icon repeats: the theme at
        // position p starts at 0x1F300 + 57p.
        for (int k = 0; k < count; ++k, ++next) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "%X", next);
            // Four-byte UTF-8, which is right only from U+10000 up. U+1F300 becomes F0 9F 8C 80.
            std::string utf8 = {static_cast<char>(0xF0 | (next >> 18)),
                                static_cast<char>(0x80 | ((next >> 12) & 0x3F)),
                                static_cast<char>(0x80 | ((next >> 6) & 0x3F)),
                                static_cast<char>(0x80 | (next & 0x3F))};
            text += std::string(hex) + "\t" + utf8 + "\ticon " + std::to_string(k + 1) + "\n";
        }
    }
    return text;
}

const std::vector<std::string> kFileOrder = {"Default",    "Food",     "Cute",
                                             "Sea Animal", "Monster",  "Animal 1",
                                             "Animal 2",   "Animal 3", "Animal 4"};

TEST(ThemeList, TheRepositoryListHasNineThemesOfDistinctIcons) {
    ThemeList list;
    std::string error;
    ASSERT_TRUE(list.Load(ONEMATCH_SOURCE_ASSETS "/icon-themes.txt", &error)) << error;
    for (int t = 0; t < ThemeList::kThemeCount; ++t) {
        std::set<std::string> seen;
        for (const ThemeIcon& icon : list.Icons(t)) {
            // Insertion reports false for a text already in the set. The set is new for each
            // theme, so two themes may share an icon.
            EXPECT_TRUE(seen.insert(icon.text).second) << ThemeList::ThemeName(t) << icon.name;
        }
        EXPECT_EQ(seen.size(), 57u) << ThemeList::ThemeName(t);
    }
}

TEST(ThemeList, SectionsMapToThemeNumbersWhateverTheirOrder) {
    // Monster comes fifth in the file but is theme 8.
    ThemeList list;
    std::string error;
    ASSERT_TRUE(LoadText(list, Synthetic(kFileOrder), &error)) << error;
    // Four sections of 57 icons come before Monster, so its first icon is 0x1F300 + 228 = U+1F3E4.
    const unsigned monsterFirst = 0x1F300 + 4 * 57;
    const std::string& text = list.Icons(8)[0].text;
    // Reverses the four-byte encoding. The masks also drop the high bits that sign extension adds
    // where char is signed.
    const unsigned cp = ((text[0] & 0x07u) << 18) | ((text[1] & 0x3Fu) << 12) |
                        ((text[2] & 0x3Fu) << 6) | (text[3] & 0x3Fu);
    EXPECT_EQ(cp, monsterFirst);
    EXPECT_EQ(list.Icons(4)[0].text.size(), 4u);
    EXPECT_STREQ(ThemeList::ThemeName(3), "Sea Animal");
}

TEST(ThemeList, RejectsAThemeWithTooFewIcons) {
    ThemeList list;
    std::string error;
    EXPECT_FALSE(LoadText(list, Synthetic(kFileOrder, 56), &error));
    EXPECT_NE(error.find("56 icons"), std::string::npos) << error;
}

TEST(ThemeList, RejectsAMissingTheme) {
    std::vector<std::string> eight(kFileOrder.begin(), kFileOrder.end() - 1);
    ThemeList list;
    std::string error;
    EXPECT_FALSE(LoadText(list, Synthetic(eight), &error));
    EXPECT_NE(error.find("Animal 4"), std::string::npos) << error;
}

TEST(ThemeList, RejectsAnUnknownTheme) {
    std::vector<std::string> order = kFileOrder;
    // Replacing Cute also leaves that theme missing, so the test insists that the message names
    // the unknown heading.
    order[2] = "Cutest";
    ThemeList list;
    std::string error;
    EXPECT_FALSE(LoadText(list, Synthetic(order), &error));
    EXPECT_NE(error.find("Cutest"), std::string::npos) << error;
}

TEST(ThemeList, RejectsAnEmojiColumnThatDisagreesWithItsCodePoints) {
    std::string text = Synthetic(kFileOrder);
    // Make the first icon line claim U+1F301 while showing U+1F300.
    text.replace(text.find("1F300\t"), 6, "1F301\t");
    ThemeList list;
    std::string error;
    EXPECT_FALSE(LoadText(list, text, &error));
    EXPECT_NE(error.find("does not match"), std::string::npos) << error;
}

TEST(ThemeList, RejectsAnIconTwiceInOneTheme) {
    std::string text = Synthetic(kFileOrder);
    const size_t second = text.find("1F301\t");
    const size_t end = text.find('\n', second);
    const size_t firstStart = text.find("1F300\t");
    // Copied before the replacement, which spares the newline. The section still has 57 lines, so
    // the duplicate is its only fault and the count check cannot be what rejects it.
    const std::string firstLine = text.substr(firstStart, text.find('\n', firstStart) - firstStart);
    text.replace(second, end - second, firstLine);
    ThemeList list;
    std::string error;
    EXPECT_FALSE(LoadText(list, text, &error));
    EXPECT_NE(error.find("already in [Default]"), std::string::npos) << error;
}

}  // namespace
}  // namespace om::tools
