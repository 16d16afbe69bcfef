/*
 * Decides which catalogue and number format are in use, from the device's locales and the player's
 * choice. The constructor settles the device's language, Bind and Choose set the chosen one, and
 * all three go through Apply, which works out the result, loads the catalogue at its first use and
 * tells the listener. Bind has to come before Choose for a choice to be stored.
 */
#include "platform/text/Language.h"

#include <fstream>
#include <sstream>

#include "platform/scene/Assets.h"
#include "platform/scene/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/text/LocaleName.h"

namespace om {

Language* Language::current = nullptr;

namespace {

const Catalogue& English() {
    static const Catalogue english;
    return english;
}

}  // namespace

const std::vector<LanguageInfo>& Language::Available() {
    // UTF-8 bytes. The French name is cut in two because a hex escape takes every hex digit after
    // it, and the "a" of "ais" is one.
    static const std::vector<LanguageInfo> languages = {{"en", "English"},
                                                        {"de", "Deutsch"},
                                                        {"fr",
                                                         "Fran\xC3\xA7"
                                                         "ais"},
                                                        {"es", "Espa\xC3\xB1ol"},
                                                        {"pt", "Portugu\xC3\xAAs"},
                                                        {"it", "Italiano"}};
    return languages;
}

bool Language::IsAvailable(const std::string& languageCode) {
    for (const LanguageInfo& info : Available()) {
        if (languageCode == info.code)
            return true;
    }
    return false;
}

Language::Language(const Assets& a, SystemLocale s) : assets(a), system(std::move(s)) {
    deviceCode = kEnglish;
    // The first available language wins: "ja_JP" before "de_AT" gives "de". A name that doesn't
    // parse gives an empty language, which IsAvailable refuses.
    for (const std::string& name : system.languages) {
        const std::string wanted = LocaleName::Parse(name).language;
        if (IsAvailable(wanted)) {
            deviceCode = wanted;
            break;
        }
        // English among the wanted ones stops the search: a player who reads English before
        // French gets English.
        if (wanted == kEnglish)
            break;
    }
    // Apply dereferences messages for the catalogue before the change, so it must be set first.
    // code is still empty here, so Apply doesn't return early.
    messages = &English();
    Apply();
    current = this;
}

Language::~Language() {
    // A Language built later may have taken the place, and then it keeps it.
    if (current == this)
        current = nullptr;
}

Language* Language::Current() {
    return current;
}

void Language::Bind(PrefStore& prefs) {
    store = &prefs;
    const std::string stored = prefs.GetString(kPrefKey);
    if (!stored.empty() && !IsAvailable(stored)) {
        DebugLog("Language: the stored language \"" + stored +
                 "\" is not one the game has; following the device's (" + deviceCode + ")");
        return;
    }
    if (stored != chosen) {
        chosen = stored;
        Apply();
    }
}

bool Language::Choose(const std::string& languageCode) {
    if (!languageCode.empty() && !IsAvailable(languageCode))
        return false;
    chosen = languageCode;
    // The store is told before Apply runs the listener. Before Bind the choice lives only in this
    // object, and a later Bind may replace it with the stored one.
    if (store)
        store->SetString(kPrefKey, chosen);
    Apply();
    return true;
}

const Catalogue& Language::Load(const std::string& languageCode) {
    if (languageCode == kEnglish)
        return English();
    auto it = loaded.find(languageCode);
    if (it != loaded.end())
        return it->second;
    // A catalogue that is missing or damaged leaves its texts in English; it is not read
    // again this run.
    Catalogue& catalogue = loaded[languageCode];
    const std::string file = "lang/" + languageCode + ".po";
    std::ifstream in(assets.Path(file), std::ios::binary);
    if (!in) {
        DebugLog("Language: cannot read " + file + "; its texts show in English");
        return catalogue;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    if (!Catalogue::Parse(text.str(), &catalogue, &error)) {
        catalogue = Catalogue();
        DebugLog("Language: " + file + " is damaged (" + error + "); its texts show in English");
    }
    return catalogue;
}

void Language::Apply() {
    const std::string next = chosen.empty() ? deviceCode : chosen;
    // The player's choice decides the numbers too; else the device's number format does.
    NumberFormat format = NumberFormat::ForLocale(next);
    // The most specific source wins: the separator itself, the locale for numbers, then the first
    // language wished for. That one counts even when the texts have no such language, so English
    // texts can go with another country's numbers.
    if (chosen.empty()) {
        if (!system.decimalSeparator.empty())
            format = NumberFormat(system.decimalSeparator);
        else if (!system.numeric.empty())
            format = NumberFormat::ForLocale(system.numeric);
        else if (!system.languages.empty())
            format = NumberFormat::ForLocale(system.languages.front());
        else
            format = NumberFormat();
    }
    const bool bNumbersChanged = format.DecimalSeparator() != numbers.DecimalSeparator();
    numbers = format;
    // A change of the separator alone goes on too, so that shown numbers can be redrawn; before
    // and messages are then the same catalogue.
    if (next == code && !bNumbersChanged)
        return;
    const Catalogue& before = *messages;
    code = next;
    messages = &Load(code);
    if (onChange)
        onChange(before);
}

}  // namespace om
