#pragma once

#include <string>

namespace om {

// The parts of a locale name as a system ("de_DE.UTF-8@euro") or a browser ("de-DE",
// "zh-Hant-TW") writes it: the language in lower case and the region in upper case, each
// empty when absent. "C" and "POSIX" name no language.
struct LocaleName {
    std::string language;
    std::string region;

    static LocaleName Parse(const std::string& name);
};

}  // namespace om
