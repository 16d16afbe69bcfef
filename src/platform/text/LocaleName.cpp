/*
 * Splits a locale name such as "de_DE.UTF-8" into a lower-case language and an upper-case region.
 * Only the length and kind of characters are checked, not whether a code exists.
 */
#include "platform/text/LocaleName.h"

#include <cctype>
#include <vector>

namespace om {

namespace {

bool AllLetters(const std::string& s) {
    for (char c : s) {
        // The cast is needed because isalpha is undefined for a negative char, such as a UTF-8
        // byte where char is signed.
        if (!std::isalpha(static_cast<unsigned char>(c)))
            return false;
    }
    return !s.empty();
}

bool AllDigits(const std::string& s) {
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return !s.empty();
}

std::string Cased(std::string s, bool upper) {
    for (char& c : s)
        c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                    : std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

LocaleName LocaleName::Parse(const std::string& name) {
    // The code set and the modifier say nothing of the language.
    std::string base = name.substr(0, name.find_first_of(".@"));
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t cut = base.find_first_of("_-", start);
        // Runs at least once, so parts[0] exists even for an empty name.
        parts.push_back(base.substr(start, cut == std::string::npos ? cut : cut - start));
        if (cut == std::string::npos)
            break;
        start = cut + 1;
    }
    LocaleName out;
    const std::string& language = parts[0];
    // "C" and "POSIX" fail on length and return an empty result.
    if (language.size() < 2 || language.size() > 3 || !AllLetters(language))
        return out;
    out.language = Cased(language, false);
    // After the language may come a script of four letters, then the region: two letters or
    // three digits ("es-419").
    for (size_t i = 1; i < parts.size(); ++i) {
        // In "zh_Hant_TW" the script is passed over and TW becomes the region. A part of another
        // shape ends the search and leaves the region unset.
        const std::string& p = parts[i];
        if ((p.size() == 2 && AllLetters(p)) || (p.size() == 3 && AllDigits(p))) {
            out.region = Cased(p, true);
            break;
        }
        if (!(p.size() == 4 && AllLetters(p)))
            break;
    }
    return out;
}

}  // namespace om
