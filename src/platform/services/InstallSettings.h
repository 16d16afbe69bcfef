#pragma once

#include <string>
#include <vector>

#include "platform/services/GamesClient.h"

namespace om {

// What an installation configures for the games service: the player's name and the four
// leaderboard identifiers.
struct InstallSettings {
    std::string playerName;
    std::string classicNormal = "CgkIq9bOneMatchQAQ";
    std::string classicHard = "CgkIq9bOneMatchQAg";
    std::string comboNormal = "CgkIq9bOneMatchQAw";
    std::string comboHard = "CgkIq9bOneMatchQBA";

    // From ONEMATCH_PLAYER_NAME (default: the system user's name) and
    // ONEMATCH_BOARD_CLASSIC_NORMAL, _CLASSIC_HARD, _COMBO_NORMAL, _COMBO_HARD.
    static InstallSettings FromEnvironment();
    // The four boards with their titles, for the local games client.
    std::vector<BoardInfo> Boards() const;
};

// The settings of this run; those of the environment until set.
const InstallSettings& CurrentInstallSettings();
void SetInstallSettings(InstallSettings settings);

}  // namespace om
