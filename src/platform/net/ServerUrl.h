#pragma once

#include <string>

namespace om {

// The address of a game server's WebSocket, as a player or an installation writes it:
// ws://HOST[:PORT][/PATH], wss://..., http:// and https:// (taken as ws:// and wss://), or a
// bare HOST[:PORT]; an IPv6 host in brackets ([::1]:8080). The port defaults to 80, or 443
// for a secure one, and the path to "/".
struct ServerUrl {
    bool bSecure = false;
    std::string host;  // without brackets
    std::string port;
    std::string target;  // the path and query, starting with "/"

    // False, with a few words on what is wrong, for anything else.
    static bool Parse(const std::string& text, ServerUrl& out, std::string* error);
    // ws://host:port/target, with brackets around an IPv6 host.
    std::string ToString() const;
    // host:port as an HTTP Host header names it.
    std::string HostHeader() const;
};

}  // namespace om
