#pragma once

#include <set>
#include <string>

#include "core/GameEnums.h"

namespace om {

class Assets;

// The themes whose icons a colour-blind player tells apart as well as anyone: those the
// build's look-alike check found without a near-twin pair in greyscale or under simulated
// deuteranopia and protanopia (tools/lookalike_check writes them to icons/colour-safe.txt,
// one theme number a line). The shop marks them.
class ColourSafeThemes {
  public:
    static constexpr const char* kFile = "icons/colour-safe.txt";

    // The list of the asset folder. A missing or damaged list is said in one line and marks
    // no theme: a theme is never called safe that was not found so.
    static ColourSafeThemes Read(const Assets& assets);
    // From the list's text; false and a reason when a line is no theme number.
    static bool Parse(const std::string& text, ColourSafeThemes* out, std::string* error);

    bool IsSafe(GameIcon theme) const { return safe.count(static_cast<int>(theme)) != 0; }

  private:
    std::set<int> safe;
};

}  // namespace om
