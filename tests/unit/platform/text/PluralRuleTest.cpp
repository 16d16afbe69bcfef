/*
 * Parses the Plural-Forms text of a catalogue header into a PluralRule and checks which form it
 * picks for a count. FormFor returns the index of the msgstr[N] to use. The tests cover working
 * rules, texts that must be refused with a reason, and rules that parse but give a useless result
 * for some count. In that last case a form still comes back, so a lookup always has an index
 * within nplurals.
 */
#include "platform/text/PluralRule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace om {
namespace {

// The rules of gettext's own manual, each with the form it gives for n = 0, 1, 2, ..., and a
// few larger counts where the rule's arms differ.
TEST(PluralRule, GettextsRulesPickTheirForms) {
    struct Case {
        const char* forms;
        // Pairs of a count and its form. In the Russian rule 11 ends in 1 but is excepted by
        // n%100!=11, and fails the second test as well, so it gets 2; 22 ends in 2 and is at least
        // 20, so it gets 1.
        std::vector<std::pair<unsigned long long, int>> expect;
    } cases[] = {
        {"nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}, {21, 1}}},
        {"nplurals=2; plural=n > 1;", {{0, 0}, {1, 0}, {2, 1}, {100, 1}}},
        {"nplurals=1; plural=0;", {{0, 0}, {1, 0}, {7, 0}}},
        // Russian: one, few, many.
        {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && "
         "(n%100<10 || n%100>=20) ? 1 : 2);",
         {{1, 0}, {21, 0}, {11, 2}, {2, 1}, {4, 1}, {12, 2}, {22, 1}, {5, 2}, {0, 2}}},
        // Arabic: six forms.
        {"nplurals=6; plural=n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : "
         "n%100>=11 ? 4 : 5;",
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {10, 3}, {11, 4}, {99, 4}, {100, 5}, {102, 5}}},
        // Spacing, a rule written before the count, and !.
        {"  plural = !(n == 1) ;nplurals = 2 ", {{1, 0}, {3, 1}}},
    };
    // In the Arabic rule 102 leaves 2 after n%100, which is neither 3 to 10 nor at least 11, so
    // the last arm gives 5. The n==2 arm looks at the whole count and does not match.
    for (const Case& c : cases) {
        PluralRule rule;
        std::string error;
        ASSERT_TRUE(PluralRule::Parse(c.forms, &rule, &error)) << c.forms << ": " << error;
        for (const auto& [n, form] : c.expect)
            EXPECT_EQ(rule.FormFor(n), form) << c.forms << " at n = " << n;
    }
}

TEST(PluralRule, ADamagedRuleIsRefusedWithItsReason) {
    struct Case {
        const char* forms;
        // A part of the message is enough. A missing plural is reported with the same word as a
        // missing nplurals, and a count of 0 with the same range as one that is no number.
        const char* reason;
    } cases[] = {
        {"plural=(n != 1);", "nplurals"},
        {"nplurals=2;", "nplurals"},
        {"nplurals=0; plural=0;", "from 1 to 6"},
        {"nplurals=x; plural=0;", "from 1 to 6"},
        {"nplurals=2; plural=(n != 1;", "')' missing"},
        {"nplurals=2; plural=n ? 1;", "':' missing"},
        {"nplurals=2; plural=m != 1;", "unexpected 'm'"},
        {"nplurals=2; plural=n != 1 1;", "unexpected '1'"},
        {"nplurals=2; plural=;", "ends early"},
    };
    for (const Case& c : cases) {
        PluralRule rule;
        std::string error;
        EXPECT_FALSE(PluralRule::Parse(c.forms, &rule, &error)) << c.forms;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.forms << ": " << error;
    }
}

TEST(PluralRule, AFormOutOfRangeOrADivisionByZeroGivesTheLastForm) {
    PluralRule rule;
    std::string error;
    ASSERT_TRUE(PluralRule::Parse("nplurals=2; plural=n;", &rule, &error)) << error;
    EXPECT_EQ(rule.FormFor(0), 0);
    EXPECT_EQ(rule.FormFor(1), 1);
    // The rule yields 5, but with two forms the highest index is 1.
    EXPECT_EQ(rule.FormFor(5), 1);
    // Parsing into the same object replaces the first rule. At n = 2 the divisor is 0, and the
    // last of three forms, 2, is the answer.
    ASSERT_TRUE(PluralRule::Parse("nplurals=3; plural=10 / (n - 2);", &rule, &error)) << error;
    EXPECT_EQ(rule.FormFor(2), 2);
    // English's rule without any header.
    EXPECT_EQ(PluralRule().FormFor(1), 0);
    EXPECT_EQ(PluralRule().FormFor(0), 1);
}

}  // namespace
}  // namespace om
