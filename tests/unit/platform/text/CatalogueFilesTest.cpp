// The game's own catalogues (assets/lang/CODE.po): each reads, keeps every placeholder of its
// English text, gives no two texts the same translation (what a screen shows is mapped back
// to its English text when the language changes), and writes only letters that both fonts
// draw and the page's cut of them keeps.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text/Catalogue.h"
#include "platform/text/Language.h"

#ifndef ONEMATCH_LANG_DIR
#error "ONEMATCH_LANG_DIR must name the source folder of the catalogues"
#endif

namespace om {
namespace {

// A file that cannot be opened gives an empty string, not an error; for the script,
// WebFontRanges() then finds no ranges and its test stops.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A set, so order and repetition do not count: a translation may move "{1}" before "{0}" or repeat
// one, but not lose or add one.
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> out;
    const std::regex placeholder(R"(\{[0-9]+\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
         it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

// The code points of a UTF-8 text; an invalid byte reads as U+FFFD.
std::vector<char32_t> CodePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A sequence must end inside the text: in 3 bytes, a three-byte lead at i = 1 reaches 1 +
        // 2 = 3 and is replaced. The test for -1 comes first, so it is not cast to a huge size_t.
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The shifted mask drops the length bits of the lead byte. For C3 A9 it leaves 3, and 3 <<
        // 6 | 0x29 is U+00E9.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// The ranges of ONEMATCH_WEB_FONT_RANGES in scripts/lib/webassets.sh: what the page's fonts
// keep.
std::vector<std::pair<char32_t, char32_t>> WebFontRanges() {
    const std::string script = ReadFile(ONEMATCH_WEB_ASSETS_SCRIPT);
    std::smatch found;
    std::vector<std::pair<char32_t, char32_t>> ranges;
    if (!std::regex_search(script, found, std::regex(R"re(ONEMATCH_WEB_FONT_RANGES="([^"]*)")re")))
        return ranges;
    const std::string list = found[1];
    const std::regex range(R"(U\+([0-9A-Fa-f]+)(?:-([0-9A-Fa-f]+))?)");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), range);
         it != std::sregex_iterator(); ++it) {
        const auto first = static_cast<char32_t>(std::stoul((*it)[1], nullptr, 16));
        // Both ends belong to the range; a lone U+20AC runs from itself to itself.
        const auto last =
            (*it)[2].matched ? static_cast<char32_t>(std::stoul((*it)[2], nullptr, 16)) : first;
        ranges.emplace_back(first, last);
    }
    return ranges;
}

// Parses the catalogues anew for each test and keys them by language code. English is passed over,
// since its texts are the msgids themselves. A catalogue that does not parse fails the assertion
// in SetUp, and the test's body does not run.
class CatalogueFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const LanguageInfo& info : Language::Available()) {
            const std::string code = info.code;
            if (code == Language::kEnglish)
                continue;
            std::string error;
            Catalogue catalogue;
            ASSERT_TRUE(Catalogue::Parse(
                ReadFile(std::string(ONEMATCH_LANG_DIR) + "/" + code + ".po"), &catalogue, &error))
                << code << ".po: " << error;
            catalogues[code] = std::move(catalogue);
        }
    }
    std::map<std::string, Catalogue> catalogues;
};

TEST_F(CatalogueFiles, EachLanguageTranslatesTheSameTextsWithTheirPlaceholders) {
    std::set<std::string> english;
    for (const auto& [code, catalogue] : catalogues) {
        EXPECT_EQ(catalogue.LanguageCode(), code);
        std::set<std::string> texts;
        for (const Catalogue::Entry& e : catalogue.Entries()) {
            texts.insert(e.english);
            // Each plural form is held against the singular English text, so a form for one card
            // must still carry {0} if the English does.
            for (const std::string& t : e.translations)
                EXPECT_EQ(Placeholders(t), Placeholders(e.english))
                    << code << ": \"" << e.english << "\" becomes \"" << t << "\"";
        }
        // The first catalogue in code order sets the list the others must match. Entries() leaves
        // out fuzzy and empty translations, so a text still untranslated in one language shows up
        // here as a difference.
        if (english.empty())
            english = texts;
        EXPECT_EQ(texts, english) << code << " translates other texts than the rest";
    }
    // With no catalogues, or only empty ones, the loop above finds nothing to complain about; this
    // bound fails instead.
    EXPECT_GT(english.size(), 90u);
}

TEST_F(CatalogueFiles, NoTwoTextsShareATranslation) {
    for (const auto& [code, catalogue] : catalogues) {
        std::map<std::string, std::string> seen;
        for (const Catalogue::Entry& e : catalogue.Entries()) {
            // A text with a placeholder is shown filled in, so the screen does not hold the
            // translation itself and a clash says nothing.
            if (!e.englishPlural.empty() || !Placeholders(e.english).empty())
                continue;
            // emplace keeps the first owner of a translation, so on a clash it->second is the
            // earlier English text for the message.
            auto [it, bNew] = seen.emplace(e.translations[0], e.english);
            EXPECT_TRUE(bNew) << code << ": \"" << e.english << "\" and \"" << it->second
                              << "\" both read \"" << e.translations[0] << "\"";
        }
    }
}

TEST_F(CatalogueFiles, EveryLetterIsInBothFontsAndInThePagesCutOfThem) {
    const auto ranges = WebFontRanges();
    ASSERT_FALSE(ranges.empty()) << "no ONEMATCH_WEB_FONT_RANGES in " ONEMATCH_WEB_ASSETS_SCRIPT;
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    std::vector<TTF_Font*> fonts;
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        TTF_Font* font =
            TTF_OpenFont((std::string(ONEMATCH_TEST_ASSETS) + "/fonts/" + file).c_str(), 20);
        ASSERT_NE(font, nullptr) << file << ": " << TTF_GetError();
        fonts.push_back(font);
    }
    std::vector<std::pair<std::string, std::string>> texts;
    for (const LanguageInfo& info : Language::Available())
        texts.emplace_back("the settings' list", info.name);
    for (const auto& [code, catalogue] : catalogues) {
        for (const Catalogue::Entry& e : catalogue.Entries()) {
            for (const std::string& t : e.translations)
                texts.emplace_back(code, t);
        }
    }
    // A code point is reported once, at the first text that holds it, however many languages use
    // it.
    std::set<char32_t> reported;
    for (const auto& [where, text] : texts) {
        for (char32_t cp : CodePoints(text)) {
            if (cp == '\n' || reported.count(cp))
                continue;
            bool bKept = false;
            for (const auto& [first, last] : ranges)
                bKept = bKept || (cp >= first && cp <= last);
            // TTF_GlyphIsProvided takes 16 bits. Starting from false above 0xFFFF keeps the cast
            // from asking about another letter: U+1F600 would become U+F600.
            bool bDrawn = cp <= 0xFFFF;
            for (TTF_Font* font : fonts)
                bDrawn = bDrawn && TTF_GlyphIsProvided(font, static_cast<Uint16>(cp));
            if (!bKept || !bDrawn) {
                reported.insert(cp);
                ADD_FAILURE() << where << ": U+" << std::hex << std::uppercase
                              << static_cast<unsigned>(cp) << " in \"" << text << "\" is "
                              << (bDrawn ? "cut from the page's fonts" : "in no font");
            }
        }
    }
    // Fonts must be closed before TTF_Quit, which shuts down the library they belong to.
    for (TTF_Font* font : fonts)
        TTF_CloseFont(font);
    TTF_Quit();
}

}  // namespace
}  // namespace om
