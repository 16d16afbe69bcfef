#pragma once

#include <initializer_list>
#include <string>

#include "platform/text/NumberFormat.h"

// The texts a player reads, in the player's language. Each is written in the code as its
// English text, which is its key in every catalogue (lang/CODE.po), so that the catalogues'
// template can be drawn from the code by xgettext with the keywords Tr, TrFormat:1,
// TrPlural:1,2 and TrKey (docs/languages.md). A text made of parts takes its numbers and
// names as placeholders {0}, {1}, ..., which a translation may move.

namespace om {

// The English text's translation, or the English text itself.
std::string Tr(const std::string& english);
// The translation with {0}, {1}, ... replaced by args in that order.
std::string TrFormat(const std::string& english, std::initializer_list<std::string> args);
// The plural form of the translation that goes with the count n, with {0}, {1}, ...
// replaced by args.
std::string TrPlural(const std::string& english, const std::string& englishPlural, long long n,
                     std::initializer_list<std::string> args);
// Marks a text that is translated later (kept in a table, then passed to Tr), so that
// xgettext finds it where it is written.
constexpr const char* TrKey(const char* english) {
    return english;
}
// {0}, {1}, ... of pattern replaced by args; a placeholder without an argument stays.
std::string FillPlaceholders(const std::string& pattern, std::initializer_list<std::string> args);
// How the player's numbers are written.
const NumberFormat& Numbers();

}  // namespace om
