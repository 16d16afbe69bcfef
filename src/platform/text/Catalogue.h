#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/text/PluralRule.h"

namespace om {

// The translations of one language, read from a gettext catalogue (.po) as translators write
// it: each English text ("msgid", with "msgctxt" where one English text needs two
// translations) with its translation ("msgstr", or "msgstr[N]" for the plural forms of a
// "msgid_plural"). Entries marked fuzzy and entries left empty are not translations yet: the
// English text shows for them, as it does for a text the catalogue lacks.
class Catalogue {
  public:
    struct Entry {
        std::string context;
        std::string english;
        std::string englishPlural;  // empty unless the text has plural forms
        std::vector<std::string> translations;
    };

    // An empty catalogue: English.
    Catalogue() = default;
    // Reads the text of a .po file; false and a reason (with its line) when it is damaged.
    static bool Parse(const std::string& po, Catalogue* out, std::string* error);

    // The language its header names ("Language: de"), empty when none.
    const std::string& LanguageCode() const { return language; }
    const PluralRule& Plural() const { return plural; }

    // The translation of english, or english itself when there is none.
    const std::string& Translate(const std::string& english) const;
    const std::string& Translate(const std::string& context, const std::string& english) const;
    // The form of a text with plural forms that goes with the count n.
    const std::string& TranslatePlural(const std::string& english, const std::string& englishPlural,
                                       unsigned long long n) const;

    // Every translated entry, in the order of the file.
    const std::vector<Entry>& Entries() const { return entries; }

  private:
    static std::string Key(const std::string& context, const std::string& english);
    std::string language;
    PluralRule plural;
    std::vector<Entry> entries;
    std::map<std::string, size_t> byKey;
};

}  // namespace om
