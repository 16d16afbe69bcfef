/*
 * Splits a typed server address into security, host, port and target, and joins them again. Parse
 * works from the left: scheme, then host and port up to the first /, ? or #, then the target. It
 * fills a local value and copies it to out at the very end, so a failure leaves out as it was.
 */
#include "platform/net/ServerUrl.h"

#include <cctype>

namespace om {

namespace {

// Only s is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
    if (s.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i])
            return false;
    }
    return true;
}

bool IsHostChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}

}  // namespace

bool ServerUrl::Parse(const std::string& text, ServerUrl& out, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    for (char c : text) {
        // The cast keeps bytes above 0x7F from counting as negative, and so as control characters,
        // where char is signed.
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F)
            return fail("a server address has no spaces or control characters");
    }
    ServerUrl url;
    std::string rest = text;
    struct Scheme {
        const char* prefix;
        bool bSecure;
    };
    const Scheme schemes[] = {
        {"ws://", false}, {"wss://", true}, {"http://", false}, {"https://", true}};
    bool bSchemed = false;
    for (const Scheme& s : schemes) {
        if (StartsWithNoCase(rest, s.prefix)) {
            url.bSecure = s.bSecure;
            rest = rest.substr(std::string(s.prefix).size());
            bSchemed = true;
            break;
        }
    }
    if (!bSchemed && rest.find("://") != std::string::npos)
        return fail("a server address starts with ws://, wss://, http:// or https://");
    const size_t slash = rest.find_first_of("/?#");
    std::string authority = rest.substr(0, slash);
    url.target = slash == std::string::npos ? "/" : rest.substr(slash);
    // A query may follow the host directly: "?a=1" becomes "/?a=1".
    if (url.target[0] != '/')
        url.target = "/" + url.target;
    // A fragment is not part of a request: "/a#b" becomes "/a".
    if (const size_t hash = url.target.find('#'); hash != std::string::npos)
        url.target.resize(hash);
    if (authority.find('@') != std::string::npos)
        return fail("a server address takes no user name or password");
    std::string port;
    if (!authority.empty() && authority[0] == '[') {
        const size_t close = authority.find(']');
        if (close == std::string::npos)
            return fail("an IPv6 host needs its closing ]");
        url.host = authority.substr(1, close - 1);
        for (char c : url.host) {
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.')
                return fail("bad IPv6 host [" + url.host + "]");
        }
        std::string after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':')
                return fail("a port follows the host after a colon");
            port = after.substr(1);
            if (port.empty())
                return fail("the port after the colon is missing");
        }
    } else {
        // Splits at the first colon, so an IPv6 address without brackets fails: "::1" leaves an
        // empty host.
        const size_t colon = authority.find(':');
        url.host = authority.substr(0, colon);
        if (colon != std::string::npos) {
            port = authority.substr(colon + 1);
            if (port.empty())
                return fail("the port after the colon is missing");
        }
        for (char c : url.host) {
            if (!IsHostChar(c))
                return fail("bad host name " + url.host);
        }
    }
    if (url.host.empty())
        return fail("a server address needs a host");
    if (!port.empty()) {
        // Five digits at most also keep the sum below from overflowing.
        if (port.size() > 5)
            return fail("bad port " + port);
        long value = 0;
        for (char c : port) {
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return fail("bad port " + port);
            value = value * 10 + (c - '0');
        }
        if (value < 1 || value > 65535)
            return fail("bad port " + port + " (1 to 65535)");
        // Written back from the number, which drops leading zeros: "0080" becomes "80".
        url.port = std::to_string(value);
    } else {
        url.port = url.bSecure ? "443" : "80";
    }
    out = url;
    return true;
}

std::string ServerUrl::HostHeader() const {
    // Parse lets a colon into a host only from brackets, so a colon marks IPv6.
    const bool v6 = host.find(':') != std::string::npos;
    return (v6 ? "[" + host + "]" : host) + ":" + port;
}

std::string ServerUrl::ToString() const {
    return std::string(bSecure ? "wss://" : "ws://") + HostHeader() + target;
}

}  // namespace om
