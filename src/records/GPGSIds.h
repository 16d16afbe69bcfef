#pragma once

#include <string>
#include <vector>

namespace om {

// The identifiers of the four leaderboards. They are settings of the installation
// (InstallSettings replaces these defaults at start); this file is the one place that names
// the boards, their titles and their order.
struct GPGSIds {
    static inline std::string leaderboard_classic_normal = "CgkIq9bOneMatchQAQ";
    static inline std::string leaderboard_classic_hard = "CgkIq9bOneMatchQAg";
    static inline std::string leaderboard_combo_normal = "CgkIq9bOneMatchQAw";
    static inline std::string leaderboard_combo_hard = "CgkIq9bOneMatchQBA";

    // One board: its identifier above, the installation setting that replaces it, the title
    // its screen shows, and whether the lower score ranks first (Classic boards rank times).
    struct Entry {
        std::string* id;
        const char* setting;
        const char* title;
        bool lowerIsBetter;
    };
    // The four, in the order the leaderboard screen lists them.
    static const std::vector<Entry>& Table();
};

}  // namespace om
