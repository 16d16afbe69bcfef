/*
 * Turns a catalogue's plural header into an expression tree and picks a form number for a count.
 * Parse cuts the two values out of the text with Field, runs the parser over the expression and
 * stores the tree in the rule. FormFor later walks that tree with Eval, so syntax errors come out
 * once, at parse time, while a division by zero shows only for counts that reach it. Nodes are
 * const once built, which lets copies of a rule share one tree.
 */
#include "platform/text/PluralRule.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace om {

// kind decides which fields count: Number reads value, Not reads a, Binary reads op, a and b, and
// Choice reads a as the condition, b when it is non-zero and c when it is zero.
struct PluralRule::Node {
    enum class Kind { Number, N, Not, Binary, Choice };
    Kind kind = Kind::Number;
    unsigned long long value = 0;
    std::string op;
    std::shared_ptr<const Node> a, b, c;
};

namespace {

using Node = PluralRule::Node;
using NodePtr = std::shared_ptr<const Node>;

// A recursive descent over the C grammar, lowest precedence first.
class Parser {
  public:
    // Keeps a reference, so the text must outlive the parser.
    explicit Parser(const std::string& text) : s(text) {}

    // Null comes back only with *error filled, since each path to a null node has called Fail
    // first. Text left over after a full expression is an error too: "nn" parses as n and stops at
    // the second n.
    NodePtr Whole(std::string* error) {
        NodePtr e = Choice();
        Skip();
        if (e && pos != s.size())
            Fail("unexpected '" + s.substr(pos, 1) + "'");
        if (!why.empty()) {
            *error = why + " at column " + std::to_string(pos + 1);
            return nullptr;
        }
        return e;
    }

  private:
    void Skip() {
        while (pos < s.size() && std::isspace(static_cast<unsigned char>(s[pos])))
            ++pos;
    }
    // Moves past the token only on a match; a miss skips blanks at most, so the caller can try
    // another token.
    bool Take(const char* token) {
        Skip();
        const std::string t(token);
        if (s.compare(pos, t.size(), t) != 0)
            return false;
        // "<" is not the start of "<=", nor "!" of "!=".
        if (t.size() == 1 && pos + 1 < s.size() && s[pos + 1] == '=' &&
            (t == "<" || t == ">" || t == "!" || t == "="))
            return false;
        if ((t == "|" || t == "&") && pos + 1 < s.size() && s[pos + 1] == t[0])
            return false;
        pos += t.size();
        return true;
    }
    void Fail(const std::string& what) {
        if (why.empty())
            why = what;
    }
    static NodePtr Make(Node node) { return std::make_shared<const Node>(std::move(node)); }
    NodePtr Binary(NodePtr a, const std::string& op, NodePtr b) {
        if (!a || !b)
            return nullptr;
        Node node;
        node.kind = Node::Kind::Binary;
        node.op = op;
        node.a = std::move(a);
        node.b = std::move(b);
        return Make(std::move(node));
    }

    // Both branches are parsed as whole choices, so a chain groups to the right: "n==1 ? 0 : n<5 ?
    // 1 : 2" reads as n==1 ? 0 : (n<5 ? 1 : 2).
    NodePtr Choice() {
        NodePtr cond = Or();
        if (!Take("?"))
            return cond;
        NodePtr yes = Choice();
        if (!Take(":")) {
            Fail("':' missing after '?'");
            return nullptr;
        }
        NodePtr no = Choice();
        if (!cond || !yes || !no)
            return nullptr;
        Node node;
        node.kind = Node::Kind::Choice;
        node.a = cond;
        node.b = yes;
        node.c = no;
        return Make(std::move(node));
    }
    // Each level: its operands are the next level's, joined left to right.
    template <class Next>
    NodePtr Level(Next next, std::initializer_list<const char*> ops) {
        NodePtr left = (this->*next)();
        for (;;) {
            const char* found = nullptr;
            for (const char* op : ops) {
                if (Take(op)) {
                    found = op;
                    break;
                }
            }
            if (!found)
                return left;
            // Folding into left makes 10-3-2 come out as (10-3)-2 = 5. After a bad operand left
            // stays null, and the loop still ends because each round consumes an operator.
            left = Binary(left, found, (this->*next)());
        }
    }
    NodePtr Or() { return Level(&Parser::And, {"||"}); }
    NodePtr And() { return Level(&Parser::Equality, {"&&"}); }
    NodePtr Equality() { return Level(&Parser::Relation, {"==", "!="}); }
    NodePtr Relation() { return Level(&Parser::Sum, {"<=", ">=", "<", ">"}); }
    NodePtr Sum() { return Level(&Parser::Product, {"+", "-"}); }
    NodePtr Product() { return Level(&Parser::Unary, {"*", "/", "%"}); }
    NodePtr Unary() {
        if (Take("!")) {
            // The operand is a unary, not a whole expression, so "!n == 0" means (!n) == 0.
            NodePtr inner = Unary();
            if (!inner)
                return nullptr;
            Node node;
            node.kind = Node::Kind::Not;
            node.a = inner;
            return Make(std::move(node));
        }
        return Primary();
    }
    NodePtr Primary() {
        Skip();
        if (Take("(")) {
            NodePtr inner = Choice();
            if (!Take(")")) {
                Fail("')' missing");
                return nullptr;
            }
            return inner;
        }
        if (pos < s.size() && s[pos] == 'n') {
            ++pos;
            Node node;
            node.kind = Node::Kind::N;
            return Make(std::move(node));
        }
        if (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) {
            Node node;
            while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) {
                node.value = node.value * 10 + static_cast<unsigned>(s[pos] - '0');
                // Checked after every digit, so value cannot grow far enough to overflow;
                // 1000000000 itself is still accepted.
                if (node.value > 1000000000ULL) {
                    Fail("number too large");
                    return nullptr;
                }
                ++pos;
            }
            return Make(std::move(node));
        }
        Fail(pos < s.size() ? "unexpected '" + s.substr(pos, 1) + "'" : "expression ends early");
        return nullptr;
    }

    const std::string& s;
    size_t pos = 0;
    std::string why;
};

// Evaluates as C would on unsigned long: comparisons give 0 or 1. A division by zero makes
// the whole rule fail, which FormFor turns into the last form.
bool Eval(const Node& node, unsigned long long n, unsigned long long* out) {
    unsigned long long a = 0, b = 0;
    switch (node.kind) {
        case Node::Kind::Number:
            *out = node.value;
            return true;
        case Node::Kind::N:
            *out = n;
            return true;
        case Node::Kind::Not:
            if (!Eval(*node.a, n, &a))
                return false;
            *out = a == 0;
            return true;
        case Node::Kind::Choice:
            if (!Eval(*node.a, n, &a))
                return false;
            // Only the chosen branch is evaluated, so "n ? 10 / n : 0" gives 0 for n = 0 instead
            // of failing.
            return Eval(a ? *node.b : *node.c, n, out);
        case Node::Kind::Binary:
            break;
    }
    if (!Eval(*node.a, n, &a))
        return false;
    // The logical operators look at their right side only when they must, as in C.
    if (node.op == "||" && a)
        return *out = 1, true;
    if (node.op == "&&" && !a)
        return *out = 0, true;
    if (!Eval(*node.b, n, &b))
        return false;
    // Subtraction wraps as unsigned arithmetic does: n-2 with n = 1 is a huge number, so n-2 < 3
    // is false. The zero test stands after the other operators because it may stop only / and %.
    const std::string& op = node.op;
    if (op == "||" || op == "&&")
        *out = b != 0;
    else if (op == "==")
        *out = a == b;
    else if (op == "!=")
        *out = a != b;
    else if (op == "<")
        *out = a < b;
    else if (op == "<=")
        *out = a <= b;
    else if (op == ">")
        *out = a > b;
    else if (op == ">=")
        *out = a >= b;
    else if (op == "+")
        *out = a + b;
    else if (op == "-")
        *out = a - b;
    else if (op == "*")
        *out = a * b;
    else if (b == 0)
        return false;
    else
        *out = op == "/" ? a / b : a % b;
    return true;
}

// The value of "name=..." up to its ';' (or the end), trimmed; empty when absent.
std::string Field(const std::string& text, const std::string& name, bool* found) {
    size_t at = 0;
    while ((at = text.find(name, at)) != std::string::npos) {
        // A whole word: "plural=" is not the tail of "nplurals=".
        if (at == 0 || !std::isalpha(static_cast<unsigned char>(text[at - 1])))
            break;
        // In "nplurals=2; plural=n" the search for "plural" first hits index 1, behind an n, and
        // goes on to the word at index 12.
        at += name.size();
    }
    *found = at != std::string::npos;
    if (!*found)
        return {};
    size_t start = text.find_first_not_of(" \t", at + name.size());
    // The first whole-word match decides: without an = after it the field is reported as absent.
    if (start == std::string::npos || text[start] != '=') {
        *found = false;
        return {};
    }
    ++start;
    size_t end = text.find(';', start);
    std::string value = text.substr(start, end == std::string::npos ? end : end - start);
    const size_t first = value.find_first_not_of(" \t");
    const size_t last = value.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
}

}  // namespace

PluralRule::PluralRule() = default;
PluralRule::~PluralRule() = default;
PluralRule::PluralRule(const PluralRule& other) = default;
PluralRule& PluralRule::operator=(const PluralRule& other) = default;
PluralRule::PluralRule(PluralRule&&) noexcept = default;
PluralRule& PluralRule::operator=(PluralRule&&) noexcept = default;

bool PluralRule::Parse(const std::string& pluralForms, PluralRule* rule, std::string* error) {
    bool hasCount = false, hasRule = false;
    const std::string count = Field(pluralForms, "nplurals", &hasCount);
    const std::string expression = Field(pluralForms, "plural", &hasRule);
    if (!hasCount || !hasRule) {
        *error = "Plural-Forms needs nplurals=N; plural=EXPRESSION;";
        return false;
    }
    char* end = nullptr;
    const long forms = std::strtol(count.c_str(), &end, 10);
    // *end refuses trailing text such as "2x"; a number too long for strtol comes back as the
    // largest or smallest long, which the range check refuses.
    if (count.empty() || *end != '\0' || forms < 1 || forms > 6) {
        *error = "nplurals must be a whole number from 1 to 6, not \"" + count + "\"";
        return false;
    }
    std::string why;
    NodePtr parsed = Parser(expression).Whole(&why);
    if (!parsed) {
        *error = "plural=" + expression + ": " + why;
        return false;
    }
    // Written only after both values have parsed, so a failed call leaves the caller's rule as it
    // was.
    rule->forms = static_cast<int>(forms);
    rule->expression = std::move(parsed);
    return true;
}

// With plural=(n%10==1 && n%100!=11 ? 0 : 1), 21 passes both tests and takes form 0, while 11
// fails the second and takes form 1.
int PluralRule::FormFor(unsigned long long n) const {
    unsigned long long form = 0;
    if (!expression)
        form = n != 1;
    else if (!Eval(*expression, n, &form))
        form = static_cast<unsigned long long>(forms - 1);
    // Compared before narrowing to int, so a huge wrapped value cannot turn negative: with two
    // forms, a result of 5 gives form 1.
    return form < static_cast<unsigned long long>(forms) ? static_cast<int>(form) : forms - 1;
}

}  // namespace om
