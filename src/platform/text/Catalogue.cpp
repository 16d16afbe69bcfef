/*
 * Turns the text of a .po file into a table from English text to translation and answers lookups
 * from it. Keyword lines fill one pending entry, quoted lines extend the string begun last, and
 * closing the entry makes it either the header's language and plural rule or a row of the table.
 * All of it is built in a local catalogue and moved to the caller at the end, so a failed parse
 * leaves the caller's catalogue as it was. Lookups return references into the catalogue or to the
 * caller's own argument, so both must outlive the use of the result.
 */
#include "platform/text/Catalogue.h"

#include <cctype>
#include <sstream>

namespace om {

namespace {

// The part of a .po line being read.
enum class Part { None, Context, Id, IdPlural, Str };

// The entry being gathered, reset whenever one is closed. The two bHas flags are needed because an
// empty string doesn't mean absent: the header has an empty msgid, and an untranslated text an
// empty msgstr.
struct Pending {
    Catalogue::Entry entry;
    bool bFuzzy = false;
    bool bHasId = false;
    bool bHasStr = false;
    int firstLine = 0;
};

// A C string in double quotes, with gettext's escapes; false when it is not one.
bool Unquote(const std::string& text, std::string* out, std::string* why) {
    size_t start = text.find_first_not_of(" \t");
    size_t end = text.find_last_not_of(" \t\r");
    // start and end are the places of the two quotes; end == start refuses a lone quote that would
    // serve as both.
    if (start == std::string::npos || text[start] != '"' || end == start || text[end] != '"') {
        *why = "a text in double quotes expected";
        return false;
    }
    out->clear();
    for (size_t i = start + 1; i < end; ++i) {
        char c = text[i];
        if (c == '"') {
            *why = "a double quote inside a text must be written \\\"";
            return false;
        }
        if (c != '\\') {
            out->push_back(c);
            continue;
        }
        if (++i >= end) {
            *why = "the text ends in a lone backslash";
            return false;
        }
        const char e = text[i];
        if (e >= '0' && e <= '7') {
            // Up to three octal digits: a byte, as in C.
            int value = 0;
            // "\101" gives 1, then 8, then 65, the letter A. The mask below cuts larger values to
            // a byte: "\777" is 511 and becomes 255.
            for (int digits = 0; digits < 3 && i < end && text[i] >= '0' && text[i] <= '7';
                 ++digits, ++i)
                value = value * 8 + (text[i] - '0');
            // The digit loop stops one past the last digit; without this step back the outer ++i
            // would skip a character.
            --i;
            out->push_back(static_cast<char>(value & 0xFF));
            continue;
        }
        if (e == 'x') {
            int value = 0, digits = 0;
            // Looks one ahead, so i ends on the last digit and needs no step back. "\x41B" gives 4
            // * 16 + 1 = 65, then a plain B, since two digits are the most it takes.
            while (i + 1 < end && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                   digits < 2) {
                const char h =
                    static_cast<char>(std::tolower(static_cast<unsigned char>(text[++i])));
                value = value * 16 + (h <= '9' ? h - '0' : h - 'a' + 10);
                ++digits;
            }
            if (digits == 0) {
                *why = "\\x without hexadecimal digits";
                return false;
            }
            out->push_back(static_cast<char>(value));
            continue;
        }
        // The two strings run in parallel: the place of a letter in the first picks its byte in
        // the second, so an addition must go into both at the same place.
        static const std::string kEscapes = "ntrabfv\"\\";
        static const std::string kMeans = "\n\t\r\a\b\f\v\"\\";
        const size_t which = kEscapes.find(e);
        if (which == std::string::npos) {
            *why = std::string("unknown escape \\") + e;
            return false;
        }
        out->push_back(kMeans[which]);
    }
    return true;
}

// The value of "Name: value" in the header's text, empty when absent.
std::string HeaderField(const std::string& header, const std::string& name) {
    std::istringstream lines(header);
    std::string line;
    while (std::getline(lines, line)) {
        // The colon is part of the comparison, so "Language" doesn't match a "Language-Team:"
        // line. The first match wins, and case counts.
        if (line.compare(0, name.size() + 1, name + ":") == 0) {
            const size_t start = line.find_first_not_of(" \t", name.size() + 1);
            return start == std::string::npos ? std::string() : line.substr(start);
        }
    }
    return {};
}

}  // namespace

std::string Catalogue::Key(const std::string& context, const std::string& english) {
    // gettext's own joint of a context and its text.
    return context.empty() ? english : context + '\x04' + english;
}

bool Catalogue::Parse(const std::string& po, Catalogue* out, std::string* error) {
    Catalogue result;
    Pending pending;
    Part part = Part::None;
    std::string* target = nullptr;
    int lineNo = 0;
    // A flag line stands above its entry, when the entry before may still be pending, so the flag
    // waits here until the next msgctxt or msgid takes it.
    bool bNextFuzzy = false;
    std::string why;
    auto fail = [&](const std::string& what) {
        *error = "line " + std::to_string(lineNo) + ": " + what;
        return false;
    };
    // An entry is done at the next one's first keyword, at a blank line and at the end.
    auto finish = [&]() -> bool {
        // target points into the pending entry, which is about to be moved or reset. Clearing it
        // also makes a quoted line after a blank one an error instead of text added to a closed
        // entry.
        target = nullptr;
        // Several blank lines in a row, or the end after a blank line, come here with nothing
        // gathered.
        if (!pending.bHasId && !pending.bHasStr) {
            pending = Pending();
            return true;
        }
        if (!pending.bHasId || !pending.bHasStr) {
            // The fault is noticed where the entry closes, so the line number goes back to where
            // the entry began.
            lineNo = pending.firstLine;
            return fail(pending.bHasId ? "msgid without msgstr" : "msgstr without msgid");
        }
        Entry& e = pending.entry;
        const bool bPlural = !e.englishPlural.empty();
        if (bPlural && e.translations.empty())
            return fail("msgid_plural without msgstr[0]");
        if (e.english.empty() && e.context.empty()) {
            // The header: the language and its plural rule. A template's header is still
            // fuzzy, its fields placeholders.
            if (pending.bFuzzy) {
                pending = Pending();
                return true;
            }
            const std::string& header = e.translations.empty() ? std::string() : e.translations[0];
            result.language = HeaderField(header, "Language");
            const std::string forms = HeaderField(header, "Plural-Forms");
            // Without a Plural-Forms field the rule stays the default one, and the check at the
            // end of Parse counts forms against that.
            if (!forms.empty() && !PluralRule::Parse(forms, &result.plural, &why)) {
                lineNo = pending.firstLine;
                return fail(why);
            }
        } else {
            bool bTranslated = !pending.bFuzzy && !e.translations.empty();
            // One empty form makes the whole entry untranslated, so a text never shows a
            // translation for one count and nothing for another.
            for (const std::string& t : e.translations)
                bTranslated = bTranslated && !t.empty();
            const std::string key = Key(e.context, e.english);
            // This comes before the test of bTranslated, so a repeat of a stored text is refused
            // even when the repeat is fuzzy or empty.
            if (result.byKey.count(key)) {
                lineNo = pending.firstLine;
                return fail("\"" + e.english + "\" is in the catalogue twice");
            }
            if (bTranslated) {
                // The index is taken before push_back and so names the new entry. Indexes, unlike
                // pointers, stay right when the vector grows.
                result.byKey[key] = result.entries.size();
                result.entries.push_back(std::move(e));
            }
        }
        pending = Pending();
        return true;
    };

    std::istringstream lines(po);
    std::string line;
    while (std::getline(lines, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos) {
            if (!finish())
                return false;
            part = Part::None;
            continue;
        }
        if (line[first] == '#') {
            // Comments; "#," holds flags, and "#~" an obsolete entry, which is no entry.
            if (line.compare(first, 2, "#,") == 0 && line.find("fuzzy", first) != std::string::npos)
                bNextFuzzy = true;
            // The pending entry and target are left alone, so a comment may stand between an
            // entry's lines, even before a continued text.
            continue;
        }
        if (line[first] == '"') {
            if (!target)
                return fail("a continued text with nothing before it");
            std::string more;
            if (!Unquote(line, &more, &why))
                return fail(why);
            *target += more;
            continue;
        }
        const size_t space = line.find_first_of(" \t", first);
        // Without a blank in the line, space is npos and the length is still large enough for
        // substr to run to the end. rest is then empty and Unquote refuses it.
        const std::string keyword = line.substr(first, space - first);
        const std::string rest = space == std::string::npos ? std::string() : line.substr(space);
        std::string value;
        if (!Unquote(rest, &value, &why))
            return fail(keyword + ": " + why);
        // finish() assigns to pending in place, so this reference stays good across the call below
        // and then names the fresh entry.
        Entry& e = pending.entry;
        // A msgid right after its msgctxt belongs to the same entry: msgctxt "menu" and msgid
        // "Open" make one, while a msgid after anything else closes the entry before it.
        if (keyword == "msgctxt" || (keyword == "msgid" && part != Part::Context)) {
            // A new entry starts here, with the flags written above it.
            if (!finish())
                return false;
            // Must follow finish(), which resets pending and would wipe the flag and the line.
            pending.bFuzzy = bNextFuzzy;
            bNextFuzzy = false;
            pending.firstLine = lineNo;
        }
        if (keyword == "msgctxt") {
            part = Part::Context;
            e.context = value;
            target = &e.context;
        } else if (keyword == "msgid") {
            part = Part::Id;
            pending.bHasId = true;
            e.english = value;
            target = &e.english;
        } else if (keyword == "msgid_plural") {
            if (part != Part::Id)
                return fail("msgid_plural must follow its msgid");
            part = Part::IdPlural;
            e.englishPlural = value;
            target = &e.englishPlural;
        } else if (keyword == "msgstr") {
            if (part != Part::Id || !e.englishPlural.empty())
                return fail(e.englishPlural.empty() ? "msgstr must follow its msgid"
                                                    : "a plural text takes msgstr[N]");
            part = Part::Str;
            pending.bHasStr = true;
            e.translations.push_back(value);
            // Taken anew after each push_back, which may move the strings already in the vector.
            target = &e.translations.back();
        } else if (keyword.compare(0, 7, "msgstr[") == 0 && keyword.back() == ']') {
            // Seven characters stand before the number and one after: "msgstr[12]" has 10, so 2
            // are taken from place 7, giving "12".
            const std::string index = keyword.substr(7, keyword.size() - 8);
            if (e.englishPlural.empty())
                return fail("msgstr[N] belongs to a msgid_plural");
            // Forms must come as 0, 1, 2 with no gap, because a form's place in the vector is its
            // number. With one form stored, "1" passes and "2" or "01" fails.
            if (index != std::to_string(e.translations.size()))
                return fail("msgstr[" + index + "] out of order");
            part = Part::Str;
            pending.bHasStr = true;
            e.translations.push_back(value);
            target = &e.translations.back();
        } else {
            return fail("unknown keyword " + keyword);
        }
    }
    ++lineNo;
    if (!finish())
        return false;
    // Left until the end because the header may come after other entries. TranslatePlural relies
    // on this count when it indexes by FormFor without a check of its own.
    for (const Entry& e : result.entries) {
        if (!e.englishPlural.empty() &&
            static_cast<int>(e.translations.size()) != result.plural.Forms()) {
            *error = "\"" + e.english + "\" has " + std::to_string(e.translations.size()) +
                     " plural forms where the header's rule has " +
                     std::to_string(result.plural.Forms());
            return false;
        }
    }
    *out = std::move(result);
    return true;
}

const std::string& Catalogue::Translate(const std::string& english) const {
    auto it = byKey.find(english);
    // Stored entries have at least one translation, so [0] exists; for a text with plural forms it
    // is form 0.
    return it == byKey.end() ? english : entries[it->second].translations[0];
}

const std::string& Catalogue::Translate(const std::string& context,
                                        const std::string& english) const {
    auto it = byKey.find(Key(context, english));
    return it == byKey.end() ? english : entries[it->second].translations[0];
}

const std::string& Catalogue::TranslatePlural(const std::string& english,
                                              const std::string& englishPlural,
                                              unsigned long long n) const {
    // The key has no context, so a plural entry under a msgctxt isn't found here. A missing entry,
    // or one without plural forms, falls back to the English rule: 1 takes english, 0 and 5 take
    // englishPlural.
    auto it = byKey.find(english);
    if (it == byKey.end() || entries[it->second].englishPlural.empty())
        return n == 1 ? english : englishPlural;
    const Entry& e = entries[it->second];
    return e.translations[static_cast<size_t>(plural.FormFor(n))];
}

}  // namespace om
