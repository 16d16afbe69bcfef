#include "server/MemoryIdentityStore.h"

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
    entries[id] = Entry{digest, clock.NowUs()};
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
