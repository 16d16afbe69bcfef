#pragma once

#include <memory>
#include <string>

namespace om {

// The plural rule of a message catalogue's header ("Plural-Forms: nplurals=2; plural=(n != 1);"):
// the C expression of n that picks which of a message's plural forms a count takes. Knows the
// operators gettext's own rules use: ?:, ||, &&, ==, !=, <, <=, >, >=, +, -, *, /, %, ! and
// parentheses, on whole numbers.
class PluralRule {
  public:
    // English's rule: the first form for one, the second for every other count.
    PluralRule();
    ~PluralRule();
    PluralRule(const PluralRule& other);
    PluralRule& operator=(const PluralRule& other);
    PluralRule(PluralRule&&) noexcept;
    PluralRule& operator=(PluralRule&&) noexcept;

    // The rule of a header's Plural-Forms value; false and a reason when it is not one.
    static bool Parse(const std::string& pluralForms, PluralRule* rule, std::string* error);

    int Forms() const { return forms; }
    // The form for n, always within 0 and Forms() - 1: a rule that names a form the
    // catalogue does not have, or divides by zero, gives the last form.
    int FormFor(unsigned long long n) const;

    struct Node;

  private:
    int forms = 2;
    std::shared_ptr<const Node> expression;
};

}  // namespace om
