/*
 * Works out the player's languages and number format from locale variables. FromVariables holds
 * the rules and takes the lookup as a function, so it needs no real environment; it leaves
 * decimalSeparator empty. FromEnvironment feeds it getenv and then asks the C library for the
 * separator of the locale it chose.
 */
#include "platform/text/SystemLocale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>

namespace om {

namespace {

// An empty value counts as unset, so the search goes on to the next name.
std::string FirstSet(const std::function<std::string(const char*)>& variable,
                     std::initializer_list<const char*> names) {
    for (const char* name : names) {
        std::string value = variable(name);
        if (!value.empty())
            return value;
    }
    return {};
}

bool IsPlainC(const std::string& locale) {
    return locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0;
}

// The decimal separator of an installed locale, without touching the process's own locale
// (printf and the store's numbers stay as they are); empty when it is not installed.
std::string InstalledSeparator(const std::string& locale) {
    // An empty name must stop here, since newlocale would take "" as the environment's own locale.
    if (IsPlainC(locale))
        return {};
    locale_t loc = newlocale(LC_NUMERIC_MASK, locale.c_str(), static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0))
        return {};
    // Copied into a string before freelocale, as the returned text belongs to loc.
    std::string separator = nl_langinfo_l(RADIXCHAR, loc);
    freelocale(loc);
    return separator;
}

}  // namespace

SystemLocale SystemLocale::FromVariables(const std::function<std::string(const char*)>& variable) {
    SystemLocale out;
    const std::string messages = FirstSet(variable, {"LC_ALL", "LC_MESSAGES", "LANG"});
    if (!IsPlainC(messages)) {
        const std::string list = variable("LANGUAGE");
        size_t start = 0;
        while (start < list.size()) {
            const size_t cut = list.find(':', start);
            const std::string item =
                list.substr(start, cut == std::string::npos ? cut : cut - start);
            if (!item.empty())
                out.languages.push_back(item);
            if (cut == std::string::npos)
                break;
            start = cut + 1;
        }
        // The locale itself comes last: LANGUAGE "de::fr" with LANG "de_DE.UTF-8" gives de, fr,
        // de_DE.UTF-8.
        out.languages.push_back(messages);
    }
    out.numeric = FirstSet(variable, {"LC_ALL", "LC_NUMERIC", "LANG"});
    if (IsPlainC(out.numeric))
        out.numeric.clear();
    return out;
}

SystemLocale SystemLocale::FromEnvironment() {
    SystemLocale out = FromVariables([](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    });
    out.decimalSeparator = InstalledSeparator(out.numeric);
    return out;
}

}  // namespace om
