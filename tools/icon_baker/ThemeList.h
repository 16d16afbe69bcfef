#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/GameEnums.h"

namespace om::tools {

struct ThemeIcon {
    std::string text;  // UTF-8 of the code points
    std::string name;
    int line = 0;
};

// The nine icon themes of assets/icon-themes.txt, indexed by the game's theme number
// (Default 0, Food 1, Cute 2, Sea Animal 3, Animal 1..4 as 4..7, Monster 8) whatever the
// order of their sections in the file.
class ThemeList {
  public:
    static constexpr int kThemeCount = kGameIconCount;
    static constexpr int kIconsPerTheme = 57;

    // Reads and checks the file: nine known sections, 57 icons each, no icon twice in a
    // theme, and every line's emoji column equal to its code points.
    bool Load(const std::string& path, std::string* error);

    static const char* ThemeName(int theme);
    const std::vector<ThemeIcon>& Icons(int theme) const { return themes[theme]; }

  private:
    std::array<std::vector<ThemeIcon>, kThemeCount> themes;
};

}  // namespace om::tools
