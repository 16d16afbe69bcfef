/*
 * Builds the leaderboard table on the first call and returns that same table from then on.
 */
#include "records/GPGSIds.h"

#include "platform/text/Tr.h"

namespace om {

// Entries point at the identifier strings rather than copying them, so an identifier replaced
// later shows through the table.
const std::vector<GPGSIds::Entry>& GPGSIds::Table() {
    // The titles in English, which the leaderboard screen translates.
    static const std::vector<Entry> table = {
        {&leaderboard_classic_normal, "ONEMATCH_BOARD_CLASSIC_NORMAL", TrKey("Classic Normal"),
         true},
        {&leaderboard_classic_hard, "ONEMATCH_BOARD_CLASSIC_HARD", TrKey("Classic Hard"), true},
        {&leaderboard_combo_normal, "ONEMATCH_BOARD_COMBO_NORMAL", TrKey("Combo Normal"), false},
        {&leaderboard_combo_hard, "ONEMATCH_BOARD_COMBO_HARD", TrKey("Combo Hard"), false},
    };
    return table;
}

}  // namespace om
