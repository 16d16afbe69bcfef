#pragma once

#include <memory>
#include <string>

#include "server/RedisClient.h"
#include "server/boards/BoardStore.h"

namespace om::server {

// The boards in Redis, shared by every node: per board a sorted set of the players' best
// sort keys, a hash of their names and one key per used ticket, all under the board's hash
// tag ("om:board:{classic-hard}:..."), so that Redis Cluster keeps a board on one shard and
// a board's scripts touch one shard only. Each entry is one script: the ticket's use, the
// better of the two scores and the rank together.
class RedisBoardStore : public BoardStore {
  public:
    // Asks Redis for the signing key (made there at the first start, by whichever node comes
    // first); empty when Redis does not answer yet.
    explicit RedisBoardStore(std::shared_ptr<RedisClient> redis);

    void Enter(const Entry& entry, const std::string& ticketNonce, int64_t keepUsedUntilMs,
               std::function<void(Entered)> done) override;
    void Stand(const std::string& board, const std::string& player, int count,
               std::function<void(std::optional<Standing>)> done) override;
    std::string SigningKey() override;

    static std::string ScoresKey(const std::string& board);
    static std::string NamesKey(const std::string& board);
    static std::string UsedKey(const std::string& board, const std::string& nonce);

  private:
    std::shared_ptr<RedisClient> redis;
    std::string key;
};

}  // namespace om::server
