#pragma once

#include <string>

namespace om {

// The identifiers of the four leaderboards. They are settings of the installation; the
// application may replace these defaults at start.
struct GPGSIds {
    static inline std::string leaderboard_classic_normal = "CgkIq9bOneMatchQAQ";
    static inline std::string leaderboard_classic_hard = "CgkIq9bOneMatchQAg";
    static inline std::string leaderboard_combo_normal = "CgkIq9bOneMatchQAw";
    static inline std::string leaderboard_combo_hard = "CgkIq9bOneMatchQBA";
};

}  // namespace om
