/*
 * Parses catalogue text held in string literals and checks what can be looked up afterwards. One
 * German sample serves two tests: the first reads what it translates, the second what must fall
 * back to English. Damaged texts must be refused with a message that says where and why, and a
 * last test covers line ends. Parse fills a Catalogue and an error string given by the caller, and
 * the lookups follow on that Catalogue.
 */
#include "platform/text/Catalogue.h"

#include <gtest/gtest.h>

#include <string>

namespace om {
namespace {

// A raw string, so the parser and not C++ sees the backslash escapes: \303\274 arrives as eight
// characters. The sequence of a closing parenthesis and a double quote must not occur inside, as
// it would end the literal.
const char* const kGerman = R"(# A translator's comment
msgid ""
msgstr ""
"Language: de\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=2; plural=(n != 1);\n"

#: src/scenes/StageLayout.cpp:50
msgid "Paused"
msgstr "Pause"

msgid "Touch to start"
msgstr ""
"Zum Starten "
"tippen"

msgctxt "button"
msgid "Menu"
msgstr "Menü"
msgid "Menu"
msgstr "Hauptmen\303\274"

#, fuzzy
msgid "Resume"
msgstr "Weiter"
msgid "Restart"
msgstr ""

msgid "{0}Cards"
msgid_plural "{0}Cards"
msgstr[0] "{0} Karte"
msgstr[1] "{0} Karten"

msgid "Say \"hi\"\tnow\n"
msgstr "Sag \"hallo\"\tjetzt\n\x21\\"

#~ msgid "Gone"
#~ msgstr "Weg"
)";

TEST(Catalogue, ReadsTranslationsContextsPluralsAndEscapes) {
    Catalogue de;
    std::string error;
    ASSERT_TRUE(Catalogue::Parse(kGerman, &de, &error)) << error;
    EXPECT_EQ(de.LanguageCode(), "de");
    EXPECT_EQ(de.Translate("Paused"), "Pause");
    EXPECT_EQ(de.Translate("Touch to start"), "Zum Starten tippen");
    EXPECT_EQ(de.Translate("Menu"), "Hauptmen\303\274");
    EXPECT_EQ(de.Translate("button", "Menu"), "Men\xC3\xBC");
    // The escape \x21 becomes "!" and the doubled backslash becomes one.
    EXPECT_EQ(de.Translate("Say \"hi\"\tnow\n"), "Sag \"hallo\"\tjetzt\n!\\");
    // The header's rule n != 1 gives 0 for a count of 1, so msgstr[0]; 0 and 56 give 1, so
    // msgstr[1]. The {0} is left for the caller to fill.
    EXPECT_EQ(de.TranslatePlural("{0}Cards", "{0}Cards", 1), "{0} Karte");
    EXPECT_EQ(de.TranslatePlural("{0}Cards", "{0}Cards", 0), "{0} Karten");
    EXPECT_EQ(de.TranslatePlural("{0}Cards", "{0}Cards", 56), "{0} Karten");
}

TEST(Catalogue, WhatIsNotTranslatedYetShowsInEnglish) {
    Catalogue de;
    std::string error;
    ASSERT_TRUE(Catalogue::Parse(kGerman, &de, &error)) << error;
    // Fuzzy, empty, obsolete, absent, and a context the catalogue does not have.
    for (const char* english : {"Resume", "Restart", "Gone", "Never written"})
        EXPECT_EQ(de.Translate(english), english);
    // An unknown context does not fall back to the entry without one, which would read "Pause".
    EXPECT_EQ(de.Translate("title", "Paused"), "Paused");
    EXPECT_EQ(de.TranslatePlural("{0} apple", "{0} apples", 1), "{0} apple");
    EXPECT_EQ(de.TranslatePlural("{0} apple", "{0} apples", 2), "{0} apples");
    // Paused, Touch to start, both Menus, the plural and the escaped text; the header does not
    // count.
    EXPECT_EQ(de.Entries().size(), 6u);
    // An empty catalogue is English.
    EXPECT_EQ(Catalogue().Translate("Paused"), "Paused");
}

TEST(Catalogue, ADamagedFileIsRefusedWithItsLine) {
    struct Case {
        const char* po;
        const char* reason;
    } cases[] = {
        {"msgid \"A\"\nmsgstr \"B\n", "line 2: msgstr: a text in double quotes expected"},
        {"msgid \"A\"\n\nmsgstr \"B\"\n", "line 1: msgid without msgstr"},
        {"msgstr \"B\"\n", "line 1: msgstr must follow its msgid"},
        {"msgid \"A\"\nmsgstr \"B\"\nmsgstr \"C\"\n", "line 3: msgstr must follow"},
        {"msgid \"A\"\nmsgstr \"\\q\"\n", "line 2: msgstr: unknown escape \\q"},
        {"msgid \"A\"\nmsgstr \"\\xg\"\n", "line 2: msgstr: \\x without hexadecimal digits"},
        {"msgid \"A\"\nmsgstr \"say \"x\"\"\n", "line 2: msgstr: a double quote inside"},
        {"msgid \"A\"\nmsgstr \"B\"\n\"\n", "line 3: a text in double quotes expected"},
        {"\"orphan\"\n", "line 1: a continued text with nothing before it"},
        {"msgid \"A\"\nmsgid_plural \"As\"\nmsgstr \"B\"\n", "line 3: a plural text takes"},
        {"msgid \"A\"\nmsgid_plural \"As\"\nmsgstr[1] \"B\"\n", "line 3: msgstr[1] out of order"},
        {"msgid \"A\"\nmsgstr[0] \"B\"\n", "line 2: msgstr[N] belongs to a msgid_plural"},
        {"msgid \"A\"\nmsgstr \"B\"\n\nmsgid \"A\"\nmsgstr \"C\"\n", "line 4: \"A\" is in the "},
        {"msgid \"A\"\nmsgtext \"B\"\n", "line 2: unknown keyword msgtext"},
        {"msgid \"\"\nmsgstr \"Plural-Forms: nplurals=2; plural=(n;\\n\"\n", "line 1: plural="},
        {"msgid \"\"\nmsgstr \"Plural-Forms: nplurals=3; plural=n%3;\\n\"\n\nmsgid \"A\"\n"
         "msgid_plural \"As\"\nmsgstr[0] \"B\"\nmsgstr[1] \"Bs\"\n",
         "\"A\" has 2 plural forms where the header's rule has 3"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so an earlier message cannot satisfy a later one.
        Catalogue catalogue;
        std::string error;
        EXPECT_FALSE(Catalogue::Parse(c.po, &catalogue, &error)) << c.po;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.po << "\n  said: " << error;
    }
}

TEST(Catalogue, WindowsLineEndsAndAMissingLastNewLineRead) {
    Catalogue fr;
    std::string error;
    // The text ends right after the closing quote, so the end of the input must complete the
    // entry. No header is needed either.
    ASSERT_TRUE(Catalogue::Parse("msgid \"Paused\"\r\nmsgstr \"Pause\"", &fr, &error)) << error;
    EXPECT_EQ(fr.Translate("Paused"), "Pause");
}

}  // namespace
}  // namespace om
