#pragma once

#include <memory>

#include "server/IdentityStore.h"
#include "server/RedisClient.h"
#include "server/RoomDirectory.h"

namespace om::server {

// Everything the server keeps beyond its rooms, chosen at start: in memory for one node, in
// Redis for several. More stores (boards, replays) take their place here.
struct ServerStorage {
    std::shared_ptr<RedisClient> redis;  // empty without --redis
    std::unique_ptr<IdentityStore> identities;
    std::unique_ptr<RoomDirectory> directory;
};

}  // namespace om::server
