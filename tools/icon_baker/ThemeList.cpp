/*
 * Reads the icon theme file line by line into one icon list per theme, refusing the file at the
 * first line that breaks a rule. A section line selects the current theme, and the icon lines
 * after it go to that theme's list until the next section. Each icon's text is built from its hex
 * code points and then checked against the emoji typed beside them. The totals are checked once
 * the whole file is read. Load appends to the lists, so it expects a freshly made object, and
 * after a failure they may be partly filled.
 */
#include "ThemeList.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "Utf8.h"

namespace om::tools {

namespace {

// The position in this table is the theme number, so reordering the names renumbers the themes.
constexpr const char* kNames[ThemeList::kThemeCount] = {"Default",    "Food",     "Cute",
                                                        "Sea Animal", "Animal 1", "Animal 2",
                                                        "Animal 3",   "Animal 4", "Monster"};

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        // Without a further tab the count is huge and substr stops at the line's end; empty
        // columns are kept, so "a\t\tb" gives three parts.
        parts.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) {
            return parts;
        }
        start = tab + 1;
    }
}

}  // namespace

const char* ThemeList::ThemeName(int theme) {
    return (theme >= 0 && theme < kThemeCount) ? kNames[theme] : "?";
}

bool ThemeList::Load(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = path + ": cannot open";
        return false;
    }
    std::set<int> seen;
    int current = -1;
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        *error = path + ":" + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // A file with CRLF endings can leave '\r' here, which would hide the closing ']' or end up
        // in the icon's name.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line[0] == '[') {
            if (line.back() != ']') {
                return fail("unterminated section name");
            }
            const std::string name = line.substr(1, line.size() - 2);
            const auto* it = std::find(std::begin(kNames), std::end(kNames), name);
            if (it == std::end(kNames)) {
                return fail("unknown theme [" + name + "]");
            }
            current = static_cast<int>(it - std::begin(kNames));
            if (!seen.insert(current).second) {
                return fail("theme [" + name + "] appears twice");
            }
            continue;
        }
        if (current < 0) {
            return fail("icon before the first [Theme] line");
        }
        const auto parts = SplitTabs(line);
        if (parts.size() != 3) {
            return fail("expected 'HEX HEX...<TAB>emoji<TAB>name'");
        }
        ThemeIcon icon;
        std::istringstream hex(parts[0]);
        std::string word;
        while (hex >> word) {
            size_t used = 0;
            unsigned long cp = 0;
            try {
                cp = std::stoul(word, &used, 16);
            } catch (...) {
                // stoul throws on a word with no hex digits or too large a value; zero never
                // equals the word's length, so the check below rejects it.
                used = 0;
            }
            // Comparing lengths catches trailing junk: "1F60Z" parses four characters of five.
            if (used != word.size() || cp == 0 || cp > 0x10FFFF) {
                return fail("bad code point '" + word + "'");
            }
            AppendUtf8(static_cast<std::uint32_t>(cp), &icon.text);
        }
        if (icon.text.empty()) {
            return fail("no code points");
        }
        // The comparison is byte for byte, so a variation selector present in only one column
        // fails the line.
        if (icon.text != parts[1]) {
            return fail("the emoji column does not match the code points");
        }
        icon.name = parts[2];
        icon.line = lineNo;
        for (const ThemeIcon& other : themes[current]) {
            if (other.text == icon.text) {
                return fail("'" + icon.name + "' is already in [" + kNames[current] + "] on line " +
                            std::to_string(other.line));
            }
        }
        themes[current].push_back(icon);
    }
    // A theme whose section is absent has an empty list and is caught here too, with 0 icons.
    for (int t = 0; t < kThemeCount; ++t) {
        if (static_cast<int>(themes[t].size()) != kIconsPerTheme) {
            *error = path + ": theme [" + kNames[t] + "] has " + std::to_string(themes[t].size()) +
                     " icons, expected " + std::to_string(kIconsPerTheme);
            return false;
        }
    }
    return true;
}

}  // namespace om::tools
