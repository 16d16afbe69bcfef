#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "server/Clock.h"
#include "server/IdentityStore.h"

namespace om::server {

// The ids of one process, kept in memory: a restart forgets them, and the players are given
// new ones at their next hello. An id not seen for a week is forgotten too, and past
// kMaxEntries the tenth least lately seen go, so that a flood of new connections cannot
// grow the process without end.
class MemoryIdentityStore : public IdentityStore {
  public:
    static constexpr int64_t kForgetUs = 7LL * 24 * 3600 * 1000 * 1000;
    static constexpr size_t kMaxEntries = 1000000;

    explicit MemoryIdentityStore(const Clock& serverClock, size_t maxEntries = kMaxEntries)
        : clock(serverClock), limit(maxEntries) {}

    void Issue(Issued done) override;
    void Check(const std::string& id, const std::string& secret, Checked done) override;
    void Expire(int64_t nowUs) override;

    // For a store in front of another: what it knows already, and what to remember.
    Verdict CheckHere(const std::string& id, const std::string& secret);
    void Remember(const std::string& id, const std::string& digest);

  private:
    struct Entry {
        std::string digest;
        int64_t seenUs = 0;
    };
    void MakeRoom();

    const Clock& clock;
    size_t limit;
    std::unordered_map<std::string, Entry> entries;
};

}  // namespace om::server
