#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace om::server {

// redis://[[USER]:PASSWORD@]HOST[:PORT][/DB]. The password is kept for the AUTH command only,
// and never printed: Display() shows the address without it.
struct RedisUrl {
    std::string host;
    int port = 6379;
    std::string password;
    int database = 0;

    static std::optional<RedisUrl> Parse(std::string_view text);
    std::string Display() const;
};

}  // namespace om::server
