#pragma once

#include <memory>

#include "server/IdentityStore.h"
#include "server/MemoryIdentityStore.h"
#include "server/RedisClient.h"

namespace om::server {

// Ids shared by every node on one Redis, so that a player sent to another node is still
// known there: key "om:player:{ID}:auth" holds the secret's digest for 30 days after the
// player was last seen. What this node learnt is also kept in memory in front of Redis.
class RedisIdentityStore : public IdentityStore {
  public:
    static constexpr int kKeepSeconds = 30 * 24 * 3600;

    RedisIdentityStore(std::shared_ptr<RedisClient> client, const Clock& clock)
        : redis(std::move(client)), cache(clock) {}

    void Issue(Issued done) override;
    void Check(const std::string& id, const std::string& secret, Checked done) override;
    void Expire(int64_t nowUs) override { cache.Expire(nowUs); }

    static std::string Key(const std::string& id);

  private:
    std::shared_ptr<RedisClient> redis;
    MemoryIdentityStore cache;
};

}  // namespace om::server
