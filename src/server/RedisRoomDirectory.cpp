#include "server/RedisRoomDirectory.h"

namespace om::server {

std::string RedisRoomDirectory::Key(const std::string& code) {
    // The hash tag keeps every key of one room on one Redis Cluster shard.
    return "om:room:{" + code + "}";
}

void RedisRoomDirectory::Claim(const std::string& code, Claimed done) {
    redis->Command({"SET", Key(code), nodeUrl, "NX", "EX", std::to_string(kKeepSeconds)},
                   [done = std::move(done)](const RedisReply& reply) {
                       // Without Redis the room is still made here; only other nodes cannot
                       // send players to it until the next refresh.
                       done(reply.kind != RedisReply::Kind::Nil);
                   });
}

void RedisRoomDirectory::Find(const std::string& code, Found done) {
    redis->Command({"GET", Key(code)}, [this, done = std::move(done)](const RedisReply& reply) {
        if (reply.kind != RedisReply::Kind::Text || reply.text == nodeUrl)
            return done(std::nullopt);
        done(reply.text);
    });
}

void RedisRoomDirectory::Release(const std::string& code) {
    // Only this node's entry: a code that expired and was claimed again stays the other's.
    redis->Command({"EVAL",
                    "if redis.call('GET', KEYS[1]) == ARGV[1] then "
                    "return redis.call('DEL', KEYS[1]) else return 0 end",
                    "1", Key(code), nodeUrl});
}

void RedisRoomDirectory::Refresh(const std::vector<std::string>& codes) {
    for (const std::string& code : codes)
        redis->Command({"SET", Key(code), nodeUrl, "EX", std::to_string(kKeepSeconds)});
}

void RedisRoomDirectory::ReleaseNow(const std::vector<std::string>& codes) {
    for (const std::string& code : codes)
        Release(code);
    redis->CommandNow({"PING"}, 1000);
}

}  // namespace om::server
