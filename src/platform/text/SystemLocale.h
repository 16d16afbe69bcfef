#pragma once

#include <functional>
#include <string>
#include <vector>

namespace om {

// What the device says of its player's languages and number format, before the player says
// anything in the game's settings.
struct SystemLocale {
    // The languages the player reads, the most wanted first: locale names ("de_DE.UTF-8")
    // or language tags ("de-DE"). Empty: English.
    std::vector<std::string> languages;
    // The locale whose number format numbers follow ("de_DE.UTF-8"); empty: the first
    // language's.
    std::string numeric;
    // The decimal separator, when the device says it itself (a browser's Intl, the C
    // library's data of an installed locale); empty: the usual one of `numeric`.
    std::string decimalSeparator;

    // As gettext reads the environment: the messages follow LC_ALL, else LC_MESSAGES, else
    // LANG, with LANGUAGE's list (colon-separated) before them unless that locale is "C" or
    // "POSIX"; the numbers follow LC_ALL, else LC_NUMERIC, else LANG.
    static SystemLocale FromVariables(const std::function<std::string(const char*)>& variable);
    // From this process's environment, with the C library's separator of the numbers'
    // locale where that locale is installed.
    static SystemLocale FromEnvironment();
};

}  // namespace om
