#pragma once

#include <string>

namespace om {

// Where online play finds its server, and how a room's link begins.
struct OnlineSettings {
    // The game server's address (ws://HOST:PORT/...): --server URL, else the installation's
    // ONEMATCH_SERVER; empty when neither is set.
    std::string serverUrl;
    // On a page, the page's own address, which a room's link is, with ?room=CODE after it;
    // empty elsewhere.
    std::string pageAddress;

    // ONEMATCH_SERVER.
    static OnlineSettings FromEnvironment();
};

// The settings of this run; those of the environment until set.
const OnlineSettings& CurrentOnlineSettings();
void SetOnlineSettings(OnlineSettings settings);

}  // namespace om
