/*
 * Keeps a map from id to secret digest and last-seen time, and calls back before returning. Issue
 * makes a fresh id and stores the digest of its secret; Check digests the offered secret and
 * compares. A match renews the last-seen time, which both Expire and the eviction in MakeRoom go
 * by.
 */
#include "server/MemoryIdentityStore.h"

#include <algorithm>
#include <vector>

#include "server/SecureRandom.h"

namespace om::server {

void MemoryIdentityStore::Issue(Issued done) {
    std::string id = SecureRandom::PlayerId();
    while (entries.count(id))
        id = SecureRandom::PlayerId();
    const std::string secret = SecureRandom::Secret();
    Remember(id, Digest(secret));
    done(id, secret);
}

void MemoryIdentityStore::Check(const std::string& id, const std::string& secret, Checked done) {
    done(CheckHere(id, secret));
}

IdentityStore::Verdict MemoryIdentityStore::CheckHere(const std::string& id,
                                                      const std::string& secret) {
    auto it = entries.find(id);
    if (it == entries.end())
        return Verdict::Unknown;
    if (!SameDigest(it->second.digest, Digest(secret)))
        return Verdict::Mismatch;
    it->second.seenUs = clock.NowUs();
    return Verdict::Known;
}

void MemoryIdentityStore::Remember(const std::string& id, const std::string& digest) {
    // An id already held is overwritten in place, so it needs no room.
    if (entries.size() >= limit && !entries.count(id))
        MakeRoom();
    entries[id] = Entry{digest, clock.NowUs()};
}

void MemoryIdentityStore::MakeRoom() {
    std::vector<int64_t> seen;
    seen.reserve(entries.size());
    for (const auto& entry : entries)
        seen.push_back(entry.second.seenUs);
    // At least one entry goes: 25 entries drop 2, and 5 drop 1.
    const size_t drop = std::max<size_t>(1, seen.size() / 10);
    std::nth_element(seen.begin(), seen.begin() + static_cast<long>(drop - 1), seen.end());
    const int64_t oldest = seen[drop - 1];
    size_t dropped = 0;
    // Several entries can share the cut-off time, so the loop also counts and stops at drop.
    for (auto it = entries.begin(); it != entries.end() && dropped < drop;) {
        if (it->second.seenUs <= oldest) {
            it = entries.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
}

void MemoryIdentityStore::Expire(int64_t nowUs) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (nowUs - it->second.seenUs > kForgetUs)
            it = entries.erase(it);
        else
            ++it;
    }
}

}  // namespace om::server
