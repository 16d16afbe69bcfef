// Join attempts counted by the client's address as well as by connection, and how that
// address is read behind a trusted proxy.
#include "server/AddressJoins.h"

#include <gtest/gtest.h>

#include <string>

#include "server/Session.h"

namespace om::server {
namespace {

// Allow takes its times in microseconds.
constexpr int64_t kSecondUs = 1000 * 1000;

TEST(ClientAddress, TheProxysEntryCountsOnlyFromTheTrustedProxy) {
    struct Case {
        const char* what;
        const char* peer;
        const char* forwardedFor;
        const char* trusted;
        const char* expected;
    } cases[] = {
        {"no proxy trusted", "198.51.100.7", "203.0.113.5", "", "198.51.100.7"},
        {"the trusted proxy names the client", "127.0.0.1", "203.0.113.5", "127.0.0.1",
         "203.0.113.5"},
        {"the proxy's entry is the last one", "127.0.0.1", "10.9.9.9, 203.0.113.5", "127.0.0.1",
         "203.0.113.5"},
        {"spaces around it", "127.0.0.1", "1.2.3.4 ,\t 203.0.113.5 ", "127.0.0.1", "203.0.113.5"},
        {"an IPv6 client", "::1", "2001:db8::1", "::1", "2001:db8::1"},
        {"another peer's header is its own to write", "198.51.100.7", "203.0.113.5", "127.0.0.1",
         "198.51.100.7"},
        {"no header", "127.0.0.1", "", "127.0.0.1", "127.0.0.1"},
        {"an entry that is no address", "127.0.0.1", "1.2.3.4, evil;key", "127.0.0.1", "127.0.0.1"},
        {"an empty last entry", "127.0.0.1", "1.2.3.4,", "127.0.0.1", "127.0.0.1"},
        {"an entry too long to be an address", "127.0.0.1",
         "1111:2222:3333:4444:5555:6666:7777:8888:9999:aaaa", "127.0.0.1", "127.0.0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Session::ClientAddress(c.peer, c.forwardedFor, c.trusted), c.expected);
    }
}

TEST(AddressJoins, EachAddressHasItsOwnMinute) {
    AddressJoins joins;
    int64_t now = 1000 * kSecondUs;
    // The joins come one microsecond apart, so the whole allowance is spent within one minute and
    // the next attempt is refused.
    for (int i = 0; i < AddressJoins::kPerMinute; ++i)
        ASSERT_TRUE(joins.Allow("203.0.113.5", now + i)) << i;
    EXPECT_FALSE(joins.Allow("203.0.113.5", now + 500));
    EXPECT_TRUE(joins.Allow("203.0.113.6", now + 500)) << "another address";
    // Exactly 60 seconds after the first join the window is already over, so the bound itself
    // belongs to the new minute.
    now += 60 * kSecondUs;
    EXPECT_TRUE(joins.Allow("203.0.113.5", now)) << "a minute later";
}

TEST(AddressJoins, AddressesPastTheBoundAreForgottenOnceTheirMinuteIsOver) {
    AddressJoins joins;
    const int64_t start = 1000 * kSecondUs;
    // Fills the table exactly to its bound, all windows opening at the same moment. The keys need
    // not be addresses here.
    for (size_t i = 0; i < AddressJoins::kMostAddresses; ++i)
        joins.Allow("a" + std::to_string(i), start);
    EXPECT_EQ(joins.Size(), AddressJoins::kMostAddresses);
    // Within the minute every window still counts, so none may go.
    joins.Allow("late", start + kSecondUs);
    EXPECT_EQ(joins.Size(), AddressJoins::kMostAddresses + 1);
    // At 60.5 seconds the windows opened at the start are over, while that of "late", opened at 1
    // second, runs until 61. Together with "later" itself that leaves two. The clearing happens
    // within Allow; nothing else is called.
    joins.Allow("later", start + 60 * kSecondUs + kSecondUs / 2);
    EXPECT_EQ(joins.Size(), 2u) << "only the two windows still in their minute stay";
}

}  // namespace
}  // namespace om::server
