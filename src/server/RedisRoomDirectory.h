#pragma once

#include <memory>

#include "server/RedisClient.h"
#include "server/RoomDirectory.h"

namespace om::server {

// The rooms of all nodes in Redis: "om:room:{CODE}" holds the URL of the node that holds the
// room, for kKeepSeconds after its last refresh (each node refreshes its rooms every
// kRefreshSeconds, so the entry of a node that died goes by itself).
class RedisRoomDirectory : public RoomDirectory {
  public:
    static constexpr int kKeepSeconds = 120;
    static constexpr int kRefreshSeconds = 30;

    RedisRoomDirectory(std::shared_ptr<RedisClient> client, std::string url)
        : redis(std::move(client)), nodeUrl(std::move(url)) {}

    void Claim(const std::string& code, Claimed done) override;
    void Find(const std::string& code, Found done) override;
    void Release(const std::string& code) override;
    void Refresh(const std::vector<std::string>& codes) override;
    void ReleaseNow(const std::vector<std::string>& codes) override;

    static std::string Key(const std::string& code);

  private:
    std::shared_ptr<RedisClient> redis;
    std::string nodeUrl;
};

}  // namespace om::server
