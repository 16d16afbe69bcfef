#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace om::server {

// Which node holds which room. A single node needs none (LocalRoomDirectory); several nodes
// on one Redis share one (RedisRoomDirectory). Answers come through callbacks on the
// server's thread.
class RoomDirectory {
  public:
    using Claimed = std::function<void(bool isClaimed)>;
    using Found = std::function<void(std::optional<std::string> nodeUrl)>;

    virtual ~RoomDirectory() = default;
    // Reserves a new code for this node; false when another node holds it.
    virtual void Claim(const std::string& code, Claimed done) = 0;
    // The node that holds a code this node does not hold; nothing when none does.
    virtual void Find(const std::string& code, Found done) = 0;
    virtual void Release(const std::string& code) = 0;
    // Keeps this node's codes from expiring (an entry of a node that died goes by itself).
    virtual void Refresh(const std::vector<std::string>& codes) { (void)codes; }
    // Drops this node's codes before it stops, waiting at most a moment.
    virtual void ReleaseNow(const std::vector<std::string>& codes) { (void)codes; }
};

}  // namespace om::server
