/*
 * Reads theme numbers, one a line, from a text file into a set that IsSafe looks up. Read loads
 * the whole file and hands it to Parse, which accepts all of it or nothing: one bad line leaves
 * every theme unmarked.
 */
#include "themes/ColourSafeThemes.h"

#include <fstream>
#include <sstream>

#include "platform/scene/Assets.h"
#include "platform/scene/Log.h"

namespace om {

ColourSafeThemes ColourSafeThemes::Read(const Assets& assets) {
    ColourSafeThemes out;
    std::ifstream in(assets.Path(kFile), std::ios::binary);
    if (!in) {
        DebugLog(std::string("Shop: no ") + kFile + "; no theme is marked colour-blind safe");
        return out;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    if (!Parse(text.str(), &out, &error)) {
        DebugLog(std::string("Shop: ") + kFile + " is damaged (" + error +
                 "); no theme is marked colour-blind safe");
        return ColourSafeThemes();
    }
    return out;
}

bool ColourSafeThemes::Parse(const std::string& text, ColourSafeThemes* out, std::string* error) {
    // Filled apart and moved to out at the end, so a failed parse leaves out as it was.
    ColourSafeThemes list;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const bool bDigits = line.find_first_not_of("0123456789") == std::string::npos;
        // Blank lines are gone by now, so stoi gets one or two digits and cannot throw: "07" gives
        // 7, while "100" and "-1" both give -1 and are refused.
        const int theme = bDigits && line.size() <= 2 ? std::stoi(line) : -1;
        if (theme < 0 || theme >= kGameIconCount) {
            *error = "line " + std::to_string(lineNo) + " is no theme number: \"" + line + "\"";
            return false;
        }
        list.safe.insert(theme);
    }
    *out = std::move(list);
    return true;
}

}  // namespace om
