/*
 * Checks how the in-memory identity store issues ids, judges their secrets and forgets them. Two
 * helpers turn its callback interface into plain return values. The tests move the clock by hand,
 * so age and order of use are exact enough to decide who is forgotten.
 */
#include "server/MemoryIdentityStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace om::server {
namespace {

using Verdict = IdentityStore::Verdict;

struct Issued {
    std::string id;
    std::string secret;
};

// The callback fills a local, so this needs a store that answers before Issue returns; Check below
// needs the same.
Issued Issue(IdentityStore& store) {
    Issued issued;
    store.Issue([&issued](const std::string& id, const std::string& secret) {
        issued = {id, secret};
    });
    return issued;
}

Verdict Check(IdentityStore& store, const std::string& id, const std::string& secret) {
    Verdict verdict = Verdict::Unknown;
    store.Check(id, secret, [&verdict](Verdict v) { verdict = v; });
    return verdict;
}

TEST(MemoryIdentityStoreTest, KnowsItsIdsByTheirSecretsOnly) {
    Clock clock;
    MemoryIdentityStore store(clock);
    const Issued a = Issue(store);
    const Issued b = Issue(store);
    EXPECT_EQ(a.id.size(), 20u);
    EXPECT_EQ(a.secret.size(), 43u);
    EXPECT_NE(a.id, b.id);
    EXPECT_NE(a.secret, b.secret);
    EXPECT_EQ(Check(store, a.id, a.secret), Verdict::Known);
    // A real secret of another id is still a Mismatch; Unknown is kept for ids the store does not
    // hold.
    EXPECT_EQ(Check(store, a.id, b.secret), Verdict::Mismatch);
    EXPECT_EQ(Check(store, a.id, ""), Verdict::Mismatch);
    EXPECT_EQ(Check(store, "someoneelse", a.secret), Verdict::Unknown);
}

TEST(MemoryIdentityStoreTest, ForgetsTheLeastLatelySeenFirst) {
    Clock clock;
    // Room for ten ids: the loop fills it, and the eleventh pushes one out.
    MemoryIdentityStore store(clock, 10);
    std::vector<Issued> ids;
    for (int i = 0; i < 10; ++i) {
        ids.push_back(Issue(store));
        clock.Advance(1000);
    }
    // The first one was seen again just now: the second is the least lately seen.
    EXPECT_EQ(Check(store, ids[0].id, ids[0].secret), Verdict::Known);
    const Issued newest = Issue(store);
    EXPECT_EQ(Check(store, ids[1].id, ids[1].secret), Verdict::Unknown);
    EXPECT_EQ(Check(store, ids[0].id, ids[0].secret), Verdict::Known);
    EXPECT_EQ(Check(store, newest.id, newest.secret), Verdict::Known);
    // The newest id was seen just above, so one microsecond beyond the limit is enough to expire
    // it.
    clock.Advance(MemoryIdentityStore::kForgetUs + 1);
    store.Expire(clock.NowUs());
    EXPECT_EQ(Check(store, newest.id, newest.secret), Verdict::Unknown);
}

}  // namespace
}  // namespace om::server
