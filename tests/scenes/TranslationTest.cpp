// Every text a player reads comes from the catalogue of the player's language: in each
// language, every label of every screen shows a translation (or a text made from one, its
// placeholders filled), a language's own name, or only digits and signs.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "GameFlow.h"
#include "platform/text/Language.h"
#include "platform/ui/Text.h"

namespace om {
namespace {

using namespace flow;

// Each translation as a pattern its placeholders may fill.
std::vector<std::regex> Patterns(const Catalogue& catalogue) {
    // Two passes for each translation: the first makes its own characters literal, the second
    // opens its placeholders. The order matters, since escaping last would also escape the (.+)
    // put in for a placeholder.
    std::vector<std::regex> out;
    // The characters that have a meaning in a regular expression. With a backslash put before
    // each, "Ready?" becomes "Ready\?" and the question mark matches only itself.
    const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    // This runs on text that is already escaped, where {0} reads \{0\}, so the pattern looks for
    // the backslashes as well.
    const std::regex placeholder(R"(\\\{[0-9]+\\\})");
    for (const Catalogue::Entry& e : catalogue.Entries()) {
        for (const std::string& t : e.translations) {
            const std::string escaped = std::regex_replace(t, special, R"(\$&)");
            // (.+) wants at least one character and does not cross a line break, so a label whose
            // placeholder was filled with nothing matches no pattern.
            out.emplace_back(std::regex_replace(escaped, placeholder, "(.+)"));
        }
    }
    // The settings' list names each language as its own readers write it, in every language.
    for (const LanguageInfo& info : Language::Available())
        out.emplace_back(info.name);
    return out;
}

// Tells the texts that need a translation from digits and signs: "12:05" has no letters, "12 s"
// has. A byte from 0x80 up belongs to a UTF-8 character outside ASCII and counts as a letter,
// which covers the scripts that isalpha does not know.
bool HasLetters(const std::string& text) {
    // The bytes are read as unsigned because isalpha is undefined for negative values, and because
    // the comparison with 0x80 would never hold for a signed char.
    for (unsigned char c : text) {
        if (std::isalpha(c) || c >= 0x80)
            return true;
    }
    return false;
}

void ExpectEveryLabelTranslated(TestGame& game, const std::vector<std::regex>& patterns,
                                const std::string& where) {
    game.engine().ForEachObject([&](GameObject& o) {
        const Text* label = o.GetComponent<Text>();
        if (!label)
            return;
        std::string text = label->PlainText();
        // The match below must cover the whole label, so a line break left at its end would make a
        // translated text fail.
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        if (!HasLetters(text))
            return;
        bool bFound = false;
        // regex_match wants the whole label to fit, so a text that merely contains a translation
        // is still reported.
        for (const std::regex& pattern : patterns)
            bFound = bFound || std::regex_match(text, pattern);
        // An EXPECT lets the walk go on after a miss, so one run names all the untranslated labels
        // of the screen.
        EXPECT_TRUE(bFound) << where << ": " << o.name << " shows \"" << text
                            << "\", which is no text of the catalogue";
    });
}

TEST(Translation, EveryLabelOfEveryScreenComesFromTheCatalogue) {
    for (const LanguageInfo& language : Language::Available()) {
        const std::string code = language.code;
        if (code == Language::kEnglish)
            continue;
        PlayedBefore data;
        // The preferences are written before the TestGame is made on the same folder, so the
        // language is already chosen when the title screen is built.
        data.SetString(Language::kPrefKey, code);
        // A record with values in it: 12 wins and 3725 seconds of play, which are 1 hour, 2
        // minutes and 5 seconds.
        data.SetInt("Classic_Hard_Win", 12);
        data.SetFloat("Classic_Hard_TotalPlayTime", 3725.0f);
        TestGame game(data.Path());
        const std::vector<std::regex> patterns = Patterns(game.engine().Lang().Messages());
        // Stops at a catalogue that hardly loaded, naming the language, instead of reporting label
        // after label.
        ASSERT_GT(patterns.size(), 50u) << code;
        game.Step(1);
        ExpectEveryLabelTranslated(game, patterns, code + " title");
        ToMenu(game);
        for (const char* popup : {"RecordBtn", "SettingBtn"}) {
            ASSERT_TRUE(game.Tap(popup));
            // Half a second for the popup to open before its labels are read, and the same again
            // after Back, so that the next button is tapped on the menu itself.
            game.StepSeconds(0.5);
            ExpectEveryLabelTranslated(game, patterns, code + " menu, " + popup);
            game.Back();
            game.StepSeconds(0.5);
        }
        ASSERT_TRUE(game.Tap("RankBtn"));
        game.Step(2);
        ExpectEveryLabelTranslated(game, patterns, code + " leaderboards");
        for (const char* scene : {"ClassicMode", "ComboMode", "MultiMode", "Shop"}) {
            game.engine().LoadSceneNow(scene);
            game.StepSeconds(1.0);
            ExpectEveryLabelTranslated(game, patterns, code + " " + scene);
        }
        // One finished game for each of the three modes, each at another level, because the check
        // is made on each mode's own result screen.
        for (const Finished& f : {Finished{GameMode::CLASSIC, GameLevel::HARD, 30, 27, 4, 61.5f},
                                  Finished{GameMode::COMBO, GameLevel::EASY, 0, 0, 17, 40.2f},
                                  Finished{GameMode::MULTI, GameLevel::NORMAL, 1, 30, 0, 50}}) {
            ShowResult(game, f);
            ExpectEveryLabelTranslated(
                game, patterns,
                code + " result of mode " + std::to_string(static_cast<int>(f.mode)));
        }
    }
}

// The player's own first game: the tutorial's guide texts and the menu's first-run lines.
TEST(Translation, TheFirstRunsGuideTextsComeFromTheCatalogue) {
    // The folder is a plain DataDir with nothing but the language set, unlike the PlayedBefore of
    // the test above, so the menu opens as on a first run.
    for (const char* code : {"de", "fr"}) {
        DataDir data;
        data.SetString(Language::kPrefKey, code);
        TestGame game(data.Path());
        const std::vector<std::regex> patterns = Patterns(game.engine().Lang().Messages());
        ToMenu(game);
        // The prompt takes a while to appear; the tutorial's own test reads it after 1.6 seconds.
        game.StepSeconds(2);
        ExpectEveryLabelTranslated(game, patterns, std::string(code) + " first menu");
        ASSERT_TRUE(game.Tap("TutorialBtn"));
        game.StepSeconds(2);
        ExpectEveryLabelTranslated(game, patterns, std::string(code) + " tutorial");
    }
}

}  // namespace
}  // namespace om
