#pragma once

#include <string>
#include <vector>

#include "platform/services/GamesClient.h"

namespace om {

// What an installation configures for the games service: the player's name and the
// identifiers of the four leaderboards (GPGSIds names them).
struct InstallSettings {
    std::string playerName;
    // The boards' identifiers in GPGSIds::Table() order; empty keeps a board's default.
    std::vector<std::string> boardIds;

    // From ONEMATCH_PLAYER_NAME (default: the system user's name) and each board's setting
    // (ONEMATCH_BOARD_CLASSIC_NORMAL, _CLASSIC_HARD, _COMBO_NORMAL, _COMBO_HARD).
    static InstallSettings FromEnvironment();
    // The games client's setup: the player and the four boards with these identifiers.
    GamesSetup Games() const;
};

// The settings of this run; those of the environment until set. Setting them also makes their
// identifiers the ones GPGSIds reports to.
const InstallSettings& CurrentInstallSettings();
void SetInstallSettings(InstallSettings settings);

}  // namespace om
