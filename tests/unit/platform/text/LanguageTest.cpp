/*
 * Builds engines over a temporary asset folder and preference store, and checks which language and
 * number format they end up with. The wanted languages go in through EngineServices; the result is
 * read through Lang() and through Tr, TrFormat and Numbers, which take no engine. Choose stores a
 * language that overrides the device's, and an empty code gives the device's back. Tests that need
 * a stored choice end one engine and start another on the same database file. The last test
 * follows a change into the labels on screen.
 */
#include "platform/text/Language.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/text/Tr.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"

namespace om {
namespace {

// An asset folder with small catalogues of its own.
class LanguageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(assets.File("lang"));
        Write("de",
              "msgid \"\"\nmsgstr \"Language: de\\n\"\n\nmsgid \"Paused\"\nmsgstr \"Pause\"\n"
              "\nmsgid \"{0}s\"\nmsgstr \"{0} s\"\n");
        Write("fr", "msgid \"Paused\"\nmsgstr \"En pause\"\n");
        Write("it", "msgid \"Paused\"\nmsgstr \"In pausa\"\n\nmsgid \"Menu\"\nmsgstr \"Men\n");
    }
    void Write(const std::string& code, const std::string& text) {
        std::ofstream(assets.File("lang/" + code + ".po")) << text;
    }
    // Engines made in one test share the database file, so a later one reads what an earlier one
    // stored. With bStoreOpen false the engine gets only the means to open the store and does so
    // in OpenPrefs(). The callbacks capture the fixture, which must outlive the engine.
    std::unique_ptr<Engine> MakeEngine(std::vector<std::string> languages, std::string numeric = "",
                                       bool bStoreOpen = true) {
        EngineServices s;
        std::string error;
        if (bStoreOpen)
            s.prefs = PrefStore::Open(data.File("onematch.db"), &error);
        else
            s.openPrefs = [this] {
                // The lambda runs after MakeEngine has returned, so it needs a string of its own
                // instead of the local error.
                std::string why;
                return PrefStore::Open(data.File("onematch.db"), &why);
            };
        s.audio = std::make_unique<LoggingAudioDevice>();
        s.assets = std::make_unique<Assets>(assets.Path());
        s.locale.languages = std::move(languages);
        s.locale.numeric = std::move(numeric);
        s.logSink = [this](const std::string& line) { log.push_back(line); };
        return std::make_unique<Engine>(std::move(s));
    }
    // Gives the first line that contains the part, or an empty string; the tests compare with ""
    // to see whether it was logged.
    std::string Logged(const std::string& part) const {
        for (const std::string& line : log) {
            if (line.find(part) != std::string::npos)
                return line;
        }
        return {};
    }
    TempDir assets{"onematch-lang"};
    TempDir data{"onematch-lang-data"};
    // Collects the lines of all engines of a test, in order.
    std::vector<std::string> log;
};

TEST_F(LanguageTest, TheDeviceLanguageIsTheFirstWantedOneTheGameHas) {
    // The region is dropped and unknown languages are passed over: xx_XX, pt-BR, de gives "pt",
    // although this folder has no pt.po. English counts as a language the game has, so en_GB
    // before de_DE stops at "en".
    struct Case {
        std::vector<std::string> languages;
        const char* code;
    } cases[] = {
        {{}, "en"},
        {{"fr_FR.UTF-8"}, "fr"},
        {{"xx_XX", "pt-BR", "de"}, "pt"},
        {{"en_GB", "de_DE"}, "en"},
        {{"C"}, "en"},
        {{"ja_JP"}, "en"},
    };
    for (const Case& c : cases) {
        auto engine = MakeEngine(c.languages);
        EXPECT_EQ(engine->Lang().Code(), c.code) << (c.languages.empty() ? "" : c.languages[0]);
        EXPECT_EQ(engine->Lang().Chosen(), "");
    }
    auto engine = MakeEngine({"fr_FR"});
    EXPECT_EQ(Tr("Paused"), "En pause");
    EXPECT_EQ(Tr("Resume"), "Resume");
}

TEST_F(LanguageTest, NumbersFollowTheDeviceUntilTheChosenLanguageDecides) {
    // German texts with an American number locale: until something is chosen, the two are settled
    // separately.
    auto engine = MakeEngine({"de_DE"}, "en_US.UTF-8");
    EXPECT_EQ(Tr("Paused"), "Pause");
    EXPECT_EQ(Numbers().DecimalSeparator(), ".");
    // The language stays German, yet the separator changes: an explicit choice brings its own
    // number format.
    ASSERT_TRUE(engine->Lang().Choose("de"));
    EXPECT_EQ(Numbers().DecimalSeparator(), ",");
    // 4.25 is exact in binary and lies halfway between 4.2 and 4.3; the tie goes to the even
    // digit. The space before the "s" comes from the German catalogue.
    EXPECT_EQ(TrFormat("{0}s", {Numbers().Fixed(4.25, 1)}), "4,2 s");
    ASSERT_TRUE(engine->Lang().Choose("en"));
    EXPECT_EQ(Numbers().DecimalSeparator(), ".");
    EXPECT_EQ(Tr("Paused"), "Paused");
    // Back to the device's: German texts and the device's numbers again.
    ASSERT_TRUE(engine->Lang().Choose(""));
    EXPECT_EQ(Tr("Paused"), "Pause");
    EXPECT_EQ(Numbers().DecimalSeparator(), ".");
    // A separator the device states itself wins over its locale's usual one.
    EngineServices s;
    s.assets = std::make_unique<Assets>(assets.Path());
    // The first engine must go before the next is built, so that Numbers() can only answer for the
    // new one.
    engine.reset();
    s.locale.numeric = "en_US";
    s.locale.decimalSeparator = ",";
    Engine withSeparator(std::move(s));
    EXPECT_EQ(Numbers().DecimalSeparator(), ",");
}

TEST_F(LanguageTest, TheChoiceIsStoredAndReadBackWhenTheStoreOpens) {
    {
        auto engine = MakeEngine({"de_DE"});
        ASSERT_TRUE(engine->Lang().Choose("fr"));
        // A refused code returns false and leaves both the current language and the stored value
        // at "fr".
        EXPECT_FALSE(engine->Lang().Choose("xx"));
        EXPECT_EQ(engine->Lang().Code(), "fr");
        EXPECT_EQ(engine->Prefs().GetString(Language::kPrefKey), "fr");
    }
    // A window opens the store after its first frame: the device's language until then.
    auto engine = MakeEngine({"de_DE"}, "", false);
    EXPECT_EQ(Tr("Paused"), "Pause");
    engine->OpenPrefs();
    EXPECT_EQ(Tr("Paused"), "En pause");
    EXPECT_EQ(engine->Lang().Chosen(), "fr");
    EXPECT_EQ(engine->Lang().DeviceCode(), "de");
}

TEST_F(LanguageTest, AStoredLanguageTheGameLacksIsSaidAndKept) {
    {
        auto engine = MakeEngine({});
        // Written straight into the store, because Choose would refuse a code the game lacks.
        engine->Prefs().SetString(Language::kPrefKey, "tlh");
    }
    auto engine = MakeEngine({"de_DE"});
    EXPECT_EQ(engine->Lang().Code(), "de");
    EXPECT_NE(Logged("the stored language \"tlh\" is not one the game has"), "");
    EXPECT_EQ(engine->Prefs().GetString(Language::kPrefKey), "tlh");
}

TEST_F(LanguageTest, AMissingOrDamagedCatalogueLeavesItsTextsInEnglish) {
    // Removed before the engine starts. The language is still French afterwards, since the list of
    // languages does not depend on the files in the folder.
    std::filesystem::remove(assets.File("lang/fr.po"));
    auto engine = MakeEngine({"fr_FR"});
    EXPECT_EQ(engine->Lang().Code(), "fr");
    EXPECT_EQ(Tr("Paused"), "Paused");
    EXPECT_NE(Logged("cannot read lang/fr.po"), "");
    // Choosing succeeds even though the catalogue is refused; the damage shows in the log and in
    // the English text.
    ASSERT_TRUE(engine->Lang().Choose("it"));
    EXPECT_EQ(Tr("Paused"), "Paused");
    EXPECT_NE(Logged("lang/it.po is damaged (line 5: msgstr"), "") << Logged("it.po");
}

// What a component wrote itself: it writes it again in the new language.
class Counter : public Component {
  public:
    void Awake() override { Show(); }
    void OnLanguageChanged() override { Show(); }
    // Needs a Text on the same object already when Awake runs, so the Text is added first. The
    // filled-in result matches no catalogue text, which is why the component must write it again
    // itself.
    void Show() { gameObject->GetComponent<Text>()->text = TrFormat("{0}s", {"4"}); }
};

TEST_F(LanguageTest, ALanguageChangeShowsEveryLabelAnew) {
    auto engine = MakeEngine({"de_DE"});
    GameObject* title = engine->CreateObject("Title");
    title->AddComponent<Text>()->text = Tr("Paused");
    GameObject* hidden = engine->CreateObject("Hidden");
    hidden->AddComponent<Text>()->text = Tr("Paused");
    // An inactive object must be translated too, or it would appear in the old language when shown
    // later.
    hidden->SetActive(false);
    GameObject* name = engine->CreateObject("Name");
    name->AddComponent<Text>()->text = "Kim";
    GameObject* counter = engine->CreateObject("Counter");
    counter->AddComponent<Text>();
    counter->AddComponent<Counter>();
    EXPECT_EQ(counter->GetComponent<Text>()->text, "4 s");
    // The steps build on each other: going from "fr" to "en" must turn "En pause" back into
    // "Paused". The last step clears the choice and returns to the device's German.
    struct Step {
        const char* code;
        const char* title;
        const char* counter;
    } steps[] = {{"fr", "En pause", "4s"},
                 {"en", "Paused", "4s"},
                 {"de", "Pause", "4 s"},
                 {"", "Pause", "4 s"}};
    for (const Step& s : steps) {
        ASSERT_TRUE(engine->Lang().Choose(s.code));
        EXPECT_EQ(title->GetComponent<Text>()->text, s.title) << s.code;
        EXPECT_EQ(hidden->GetComponent<Text>()->text, s.title) << s.code;
        EXPECT_EQ(name->GetComponent<Text>()->text, "Kim") << s.code;
        EXPECT_EQ(counter->GetComponent<Text>()->text, s.counter) << s.code;
    }
}

}  // namespace
}  // namespace om
