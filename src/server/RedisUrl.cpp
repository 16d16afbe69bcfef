/*
 * Parses a Redis URL by cutting parts off a view of the text: the scheme, the credentials up to
 * the last '@', the database after '/', then host and port. Parts left out keep the struct's
 * defaults, while a bad number, an unclosed bracket or an empty host gives nullopt.
 */
#include "server/RedisUrl.h"

#include <charconv>

namespace om::server {

namespace {

std::optional<int> Number(std::string_view text, int min, int max) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is not a digit, so the end check is what
    // refuses "63x".
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < min ||
        value > max)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<RedisUrl> RedisUrl::Parse(std::string_view text) {
    constexpr std::string_view kScheme = "redis://";
    if (text.substr(0, kScheme.size()) != kScheme)
        return std::nullopt;
    text.remove_prefix(kScheme.size());
    RedisUrl url;
    if (const size_t at = text.rfind('@'); at != std::string_view::npos) {
        std::string_view user = text.substr(0, at);
        text.remove_prefix(at + 1);
        const size_t colon = user.find(':');
        // Only the first colon splits: "u:p:q" gives the password "p:q", and "p" alone is all
        // password.
        url.password = std::string(colon == std::string_view::npos ? user : user.substr(colon + 1));
    }
    if (const size_t slash = text.find('/'); slash != std::string_view::npos) {
        const std::string_view db = text.substr(slash + 1);
        text = text.substr(0, slash);
        if (!db.empty()) {
            const std::optional<int> n = Number(db, 0, 1000);
            if (!n)
                return std::nullopt;
            url.database = *n;
        }
    }
    std::string_view host = text;
    // An IPv6 address has colons of its own, so brackets mark its end: "[::1]:7000" gives host
    // "::1" and leaves ":7000" for the port.
    if (!text.empty() && text.front() == '[') {
        const size_t close = text.find(']');
        if (close == std::string_view::npos)
            return std::nullopt;
        host = text.substr(1, close - 1);
        text.remove_prefix(close + 1);
        if (!text.empty() && text.front() != ':')
            return std::nullopt;
    } else if (const size_t colon = text.rfind(':'); colon != std::string_view::npos) {
        host = text.substr(0, colon);
        text.remove_prefix(colon);
    } else {
        text = {};
    }
    if (!text.empty()) {
        // text still starts with the colon here, so "host:" passes an empty number and is refused.
        const std::optional<int> port = Number(text.substr(1), 1, 65535);
        if (!port)
            return std::nullopt;
        url.port = *port;
    }
    if (host.empty())
        return std::nullopt;
    url.host = std::string(host);
    return url;
}

std::string RedisUrl::Display() const {
    const bool isV6 = host.find(':') != std::string::npos;
    return "redis://" + (isV6 ? "[" + host + "]" : host) + ":" + std::to_string(port) + "/" +
           std::to_string(database);
}

}  // namespace om::server
