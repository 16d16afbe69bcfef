/*
 * Checks how locale names are taken apart and how numbers are written for them. LocaleName::Parse
 * splits a name into language and region, NumberFormat::ForLocale picks a decimal separator for a
 * name, and Fixed and Integer write values with it. The tests run over tables of inputs and
 * expected texts, then try odd separators and values that are not finite.
 */
#include "platform/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/text/LocaleName.h"

namespace om {
namespace {

TEST(LocaleName, SystemNamesAndBrowserTagsGiveTheirLanguageAndRegion) {
    // The encoding, the @ part and the script "Hant" are dropped, and "IT" is made lower case. A
    // language that is not valid takes its region with it: x1_YY gives two empty strings.
    struct Case {
        const char* name;
        const char* language;
        const char* region;
    } cases[] = {
        {"de_DE.UTF-8", "de", "DE"},
        {"fr_CA.utf8@euro", "fr", "CA"},
        {"pt-BR", "pt", "BR"},
        {"es-419", "es", "419"},
        {"zh-Hant-TW", "zh", "TW"},
        {"IT", "it", ""},
        {"en", "en", ""},
        {"C", "", ""},
        {"POSIX", "", ""},
        {"C.UTF-8", "", ""},
        {"", "", ""},
        {"x1_YY", "", ""},
    };
    for (const Case& c : cases) {
        const LocaleName name = LocaleName::Parse(c.name);
        EXPECT_EQ(name.language, c.language) << c.name;
        EXPECT_EQ(name.region, c.region) << c.name;
    }
}

TEST(NumberFormat, EachLocaleWritesItsDecimalSeparator) {
    // The region can overrule the language: de_DE writes a comma but de_CH a point, and es_ES a
    // comma but es_MX a point. Names that are unknown, empty or "C" get the point.
    struct Case {
        const char* locale;
        const char* separator;
    } cases[] = {
        {"de_DE.UTF-8", ","}, {"fr_FR", ","},       {"es_ES", ","}, {"pt_BR", ","},
        {"pt-PT", ","},       {"it_IT.UTF-8", ","}, {"en_US", "."}, {"en_GB.UTF-8", "."},
        {"ja_JP", "."},       {"de_CH", "."},       {"es_MX", "."}, {"es-419", "."},
        {"es_AR", ","},       {"en_ZA", ","},       {"C", "."},     {"", "."},
        {"xx_YY", "."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberFormat::ForLocale(c.locale).DecimalSeparator(), c.separator) << c.locale;
}

TEST(NumberFormat, FixedRoundsAndWritesTheSeparatorIntegersStayPlain) {
    const NumberFormat point, comma(","), other("\xD9\xAB");
    // A value that rounds to zero loses its sign: -0.04 gives "0.0". Zero digits write no
    // separator, and large values get no grouping.
    struct Case {
        double value;
        int digits;
        const char* withPoint;
        const char* withComma;
    } cases[] = {
        {83.44, 1, "83.4", "83,4"}, {83.46, 1, "83.5", "83,5"},
        {0, 1, "0.0", "0,0"},       {4.25, 2, "4.25", "4,25"},
        {5, 0, "5", "5"},           {-0.04, 1, "0.0", "0,0"},
        {-2.5, 1, "-2.5", "-2,5"},  {3599999, 1, "3599999.0", "3599999,0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(point.Fixed(c.value, c.digits), c.withPoint) << c.value;
        EXPECT_EQ(comma.Fixed(c.value, c.digits), c.withComma) << c.value;
    }
    // A separator of more than one byte, and values that are no number.
    EXPECT_EQ(other.Fixed(1.5, 1),
              "1\xD9\xAB"
              "5");
    EXPECT_EQ(comma.Fixed(std::numeric_limits<double>::quiet_NaN(), 1), "0,0");
    EXPECT_EQ(comma.Fixed(std::numeric_limits<double>::infinity(), 1), "0,0");
    // The largest double has 309 digits before the separator; with the separator and one decimal
    // that makes 311.
    EXPECT_EQ(comma.Fixed(std::numeric_limits<double>::max(), 1).size(), 311u);
    EXPECT_EQ(comma.Integer(1234567), "1234567");
    EXPECT_EQ(comma.Integer(-3), "-3");
    // An empty separator is no format: a point.
    EXPECT_EQ(NumberFormat("").Fixed(1.5, 1), "1.5");
}

}  // namespace
}  // namespace om
