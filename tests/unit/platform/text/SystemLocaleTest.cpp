/*
 * Feeds made-up environment variables to SystemLocale::FromVariables and checks the wanted
 * languages and the number locale it derives. The variables come through a lookup function, so the
 * real environment plays no part.
 */
#include "platform/text/SystemLocale.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace om {
namespace {

// What the environment's variables make of the device's languages and numbers, gettext's way.
TEST(SystemLocale, TheEnvironmentsVariablesInGettextsOrder) {
    using Vars = std::map<std::string, std::string>;
    // LC_ALL beats LC_MESSAGES and LC_NUMERIC, which beat LANG. LANGUAGE goes in front of the
    // resulting language and its empty items are dropped: it:de::pt_BR with LANG=fr_FR gives it,
    // de, pt_BR, fr_FR. A C or POSIX locale counts as no language, yet LC_NUMERIC can still set
    // the numbers.
    struct Case {
        Vars vars;
        std::vector<std::string> languages;
        std::string numeric;
    } cases[] = {
        {{}, {}, ""},
        {{{"LANG", "de_DE.UTF-8"}}, {"de_DE.UTF-8"}, "de_DE.UTF-8"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}}, {"fr_FR"}, "de_DE.UTF-8"},
        {{{"LANG", "de_DE"}, {"LC_NUMERIC", "it_IT"}, {"LC_ALL", "es_ES"}}, {"es_ES"}, "es_ES"},
        {{{"LANG", "en_US"}, {"LC_NUMERIC", "pt_BR"}}, {"en_US"}, "pt_BR"},
        {{{"LANG", "fr_FR"}, {"LANGUAGE", "it:de::pt_BR"}},
         {"it", "de", "pt_BR", "fr_FR"},
         "fr_FR"},
        // LANGUAGE is not read under the C locale, as gettext does not.
        {{{"LANG", "C"}, {"LANGUAGE", "de"}}, {}, ""},
        {{{"LANG", "C.UTF-8"}, {"LC_NUMERIC", "de_DE"}}, {}, "de_DE"},
        {{{"LC_ALL", "POSIX"}, {"LANG", "de_DE"}}, {}, ""},
    };
    for (const Case& c : cases) {
        const SystemLocale locale = SystemLocale::FromVariables([&](const char* name) {
            auto it = c.vars.find(name);
            // An unset variable reads as an empty string, so the two cannot be told apart.
            return it == c.vars.end() ? std::string() : it->second;
        });
        std::string where;
        for (const auto& [name, value] : c.vars)
            where += name + "=" + value + " ";
        EXPECT_EQ(locale.languages, c.languages) << where;
        EXPECT_EQ(locale.numeric, c.numeric) << where;
        // The variables name locales and state no separator, so this field stays empty.
        EXPECT_EQ(locale.decimalSeparator, "") << where;
    }
}

}  // namespace
}  // namespace om
