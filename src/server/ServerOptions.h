#pragma once

#include <cstdint>
#include <string>

namespace om::server {

// What the command line sets.
struct ServerOptions {
    std::string listen = "127.0.0.1";
    uint16_t port = 7700;  // 0: any free port (the listening line says which)
    std::string dataDir;
    std::string redisUrl;
    std::string siteDir;
    // The address that clients reach this node at, for redirects from other nodes; by default
    // ws://LISTEN:PORT/.
    std::string publicUrl;
    int maxConnections = 20000;
    // A reverse proxy in front of the server: for connections from this address, the client's
    // own address is the last one its X-Forwarded-For header names. Empty: none is trusted.
    std::string trustedProxy;
    // A client that answers neither with a message nor a ping's pong for this long is gone.
    int silentMs = 20000;

    // publicUrl, or ws://LISTEN:PORT/ without it.
    std::string NodeUrl() const;
};

}  // namespace om::server
