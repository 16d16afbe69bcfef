#include "server/RedisIdentityStore.h"

#include "server/SecureRandom.h"

namespace om::server {

std::string RedisIdentityStore::Key(const std::string& id) {
    // The braces are Redis Cluster's hash tag: every key of one player lands on one shard.
    return "om:player:{" + id + "}:auth";
}

void RedisIdentityStore::Issue(Issued done) {
    const std::string id = SecureRandom::PlayerId();
    const std::string secret = SecureRandom::Secret();
    const std::string digest = Digest(secret);
    cache.Remember(id, digest);
    // The welcome waits for Redis, so another node asked right after it knows the id. Without
    // Redis the id still works on this node.
    redis->Command({"SET", Key(id), digest, "EX", std::to_string(kKeepSeconds)},
                   [done = std::move(done), id, secret](const RedisReply&) { done(id, secret); });
}

void RedisIdentityStore::Check(const std::string& id, const std::string& secret, Checked done) {
    const Verdict here = cache.CheckHere(id, secret);
    if (here != Verdict::Unknown) {
        if (here == Verdict::Known)
            redis->Command({"EXPIRE", Key(id), std::to_string(kKeepSeconds)});
        return done(here);
    }
    redis->Command({"GET", Key(id)},
                   [this, id, secret, done = std::move(done)](const RedisReply& reply) {
                       if (reply.kind != RedisReply::Kind::Text)
                           return done(Verdict::Unknown);
                       if (!SameDigest(reply.text, Digest(secret)))
                           return done(Verdict::Mismatch);
                       cache.Remember(id, reply.text);
                       redis->Command({"EXPIRE", Key(id), std::to_string(kKeepSeconds)});
                       done(Verdict::Known);
                   });
}

}  // namespace om::server
