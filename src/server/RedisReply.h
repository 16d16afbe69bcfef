#pragma once

#include <string>

namespace om::server {

// One answer of Redis, copied out of hiredis's reply. Failed: there was no answer (no
// connection, a time-out).
struct RedisReply {
    enum class Kind { Failed, Nil, Text, Integer, Status, Error, Array };
    Kind kind = Kind::Failed;
    std::string text;
    long long integer = 0;

    bool IsAnswer() const { return kind != Kind::Failed && kind != Kind::Error; }
};

}  // namespace om::server
