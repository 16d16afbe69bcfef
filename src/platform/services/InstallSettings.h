#pragma once

#include <string>
#include <vector>

#include "platform/services/GamesClient.h"

namespace om {

// What an installation configures: for the games service the player's name and the four
// leaderboard identifiers, and the game server for online play.
struct InstallSettings {
    std::string playerName;
    // The game server's address (ws://HOST:PORT/...): ONEMATCH_SERVER, or --server URL;
    // empty when none is set.
    std::string serverUrl;
    // What this run was opened with rather than installed: the room of a link (--room CODE,
    // the page's ?room=CODE), taken by the first touch on the title; and, on a page, the
    // page's own address, before which a room's link is its code.
    std::string roomLink;
    std::string pageAddress;
    std::string classicNormal = "CgkIq9bOneMatchQAQ";
    std::string classicHard = "CgkIq9bOneMatchQAg";
    std::string comboNormal = "CgkIq9bOneMatchQAw";
    std::string comboHard = "CgkIq9bOneMatchQBA";

    // From ONEMATCH_PLAYER_NAME (default: the system user's name),
    // ONEMATCH_BOARD_CLASSIC_NORMAL, _CLASSIC_HARD, _COMBO_NORMAL, _COMBO_HARD and
    // ONEMATCH_SERVER.
    static InstallSettings FromEnvironment();
    // The four boards with their titles, for the local games client.
    std::vector<BoardInfo> Boards() const;
};

// The settings of this run; those of the environment until set.
const InstallSettings& CurrentInstallSettings();
void SetInstallSettings(InstallSettings settings);

}  // namespace om
