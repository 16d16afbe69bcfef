#pragma once

#include <string>

namespace om {

// How the game writes numbers for the player: whole numbers as plain digits (no group
// separators) and numbers with a fraction with the decimal separator of the player's number
// format. Every number a player reads goes through here; what is stored or logged does not.
class NumberFormat {
  public:
    explicit NumberFormat(std::string decimalSeparator = ".");
    // The number format a locale name ("de_DE.UTF-8", "pt-BR", or a bare language "fr")
    // usually has; a name it cannot tell writes "." as English does.
    static NumberFormat ForLocale(const std::string& localeName);

    const std::string& DecimalSeparator() const { return separator; }
    // value rounded to `digits` digits after the separator: 83.44 at 1 digit is "83.4", or
    // "83,4" with a comma.
    std::string Fixed(double value, int digits) const;
    std::string Integer(long long value) const;

  private:
    std::string separator;
};

}  // namespace om
