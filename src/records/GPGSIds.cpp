#include "records/GPGSIds.h"

namespace om {

const std::vector<GPGSIds::Entry>& GPGSIds::Table() {
    static const std::vector<Entry> table = {
        {&leaderboard_classic_normal, "ONEMATCH_BOARD_CLASSIC_NORMAL", "Classic Normal", true},
        {&leaderboard_classic_hard, "ONEMATCH_BOARD_CLASSIC_HARD", "Classic Hard", true},
        {&leaderboard_combo_normal, "ONEMATCH_BOARD_COMBO_NORMAL", "Combo Normal", false},
        {&leaderboard_combo_hard, "ONEMATCH_BOARD_COMBO_HARD", "Combo Hard", false},
    };
    return table;
}

}  // namespace om
