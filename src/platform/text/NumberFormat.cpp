#include "platform/text/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/text/LocaleName.h"

namespace om {

namespace {

// Languages whose usual number format writes a decimal comma (after the Unicode CLDR's
// locale data); the rest write a point.
constexpr const char* kCommaLanguages[] = {
    "af", "az", "be", "bg", "bs", "ca", "cs", "da", "de", "el", "es", "et", "eu", "fi", "fo", "fr",
    "gl", "hr", "hu", "hy", "id", "is", "it", "ka", "kk", "ky", "lt", "lv", "mk", "mn", "nb", "nl",
    "nn", "no", "pl", "pt", "ro", "ru", "sk", "sl", "sq", "sr", "sv", "tr", "uk", "uz", "vi"};

// Regions that write the other separator than their language mostly does.
struct RegionRule {
    const char* language;
    const char* region;
    const char* separator;
};
constexpr RegionRule kRegionRules[] = {
    {"de", "CH", "."}, {"de", "LI", "."},  {"it", "CH", "."}, {"es", "MX", "."},
    {"es", "US", "."}, {"es", "419", "."}, {"es", "GT", "."}, {"es", "HN", "."},
    {"es", "NI", "."}, {"es", "PA", "."},  {"es", "PR", "."}, {"es", "SV", "."},
    {"es", "DO", "."}, {"es", "PE", "."},  {"en", "ZA", ","}, {"nl", "BE", ","}};

}  // namespace

NumberFormat::NumberFormat(std::string decimalSeparator)
    : separator(decimalSeparator.empty() ? "." : std::move(decimalSeparator)) {}

NumberFormat NumberFormat::ForLocale(const std::string& localeName) {
    const LocaleName name = LocaleName::Parse(localeName);
    for (const RegionRule& rule : kRegionRules) {
        if (name.language == rule.language && name.region == rule.region)
            return NumberFormat(rule.separator);
    }
    const bool bComma =
        std::any_of(std::begin(kCommaLanguages), std::end(kCommaLanguages),
                    [&](const char* language) { return name.language == language; });
    return NumberFormat(bComma ? "," : ".");
}

std::string NumberFormat::Fixed(double value, int digits) const {
    if (!std::isfinite(value))
        value = 0;
    digits = std::clamp(digits, 0, 9);
    char buf[400];  // the largest double has 309 digits before the point
    // The game never sets the C library's locale, so printf writes a point, which is then
    // the one place a separator goes.
    std::snprintf(buf, sizeof buf, "%.*f", digits, value);
    std::string out = buf;
    // A value that rounds to zero reads without a sign.
    if (out[0] == '-' && out.find_first_not_of("-0.") == std::string::npos)
        out.erase(0, 1);
    const size_t point = out.find('.');
    if (point != std::string::npos)
        out.replace(point, 1, separator);
    return out;
}

std::string NumberFormat::Integer(long long value) const {
    return std::to_string(value);
}

}  // namespace om
