/*
 * Looks up the player's wording for an English text and fills in its arguments. Each call asks for
 * the current language afresh, and without one the English text and number format serve instead.
 * Translation comes before filling, so the lookup key is the pattern with its placeholders, not
 * the finished sentence.
 */
#include "platform/text/Tr.h"

#include <vector>

#include "platform/text/Language.h"

namespace om {

std::string Tr(const std::string& english) {
    const Language* language = Language::Current();
    return language ? language->Messages().Translate(english) : english;
}

std::string TrFormat(const std::string& english, std::initializer_list<std::string> args) {
    return FillPlaceholders(Tr(english), args);
}

// n only picks the form; to show the number, the caller must also pass it in args.
std::string TrPlural(const std::string& english, const std::string& englishPlural, long long n,
                     std::initializer_list<std::string> args) {
    const Language* language = Language::Current();
    // A negative count takes the form of its size, as the rules only speak of n >= 0.
    const unsigned long long count =
        n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    const std::string& pattern =
        language ? language->Messages().TranslatePlural(english, englishPlural, count)
                 : (count == 1 ? english : englishPlural);
    return FillPlaceholders(pattern, args);
}

std::string FillPlaceholders(const std::string& pattern, std::initializer_list<std::string> args) {
    const std::vector<std::string> values(args);
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            const size_t close = pattern.find('}', i);
            // Allows one or two digits between the braces, so "{}" and "{123}" stay as plain text
            // and stoul gets only short numbers.
            if (close != std::string::npos && close > i + 1 && close - i <= 3) {
                const std::string digits = pattern.substr(i + 1, close - i - 1);
                if (digits.find_first_not_of("0123456789") == std::string::npos) {
                    const size_t index = std::stoul(digits);
                    if (index < values.size()) {
                        out += values[index];
                        // The loop's ++i then steps past the brace. The inserted value is not
                        // scanned again, so an argument containing "{1}" appears as written.
                        i = close;
                        continue;
                    }
                }
            }
        }
        out.push_back(pattern[i]);
    }
    return out;
}

const NumberFormat& Numbers() {
    static const NumberFormat english;
    const Language* language = Language::Current();
    return language ? language->Numbers() : english;
}

}  // namespace om
