/*
 * Checks the three small classes that weigh time for the server: a rate limiter with a burst, a
 * sliding window of attempts and a round trip estimate. Times are passed in as microseconds, so
 * nothing here waits.
 */
#include "server/RateLimiter.h"

#include <gtest/gtest.h>

#include "server/AttemptWindow.h"
#include "server/RoundTrip.h"

namespace om::server {
namespace {

constexpr int64_t kSecond = 1000 * 1000;

TEST(RateLimiterTest, AllowsABurstThenTheRate) {
    RateLimiter limiter(20, 40);
    int allowed = 0;
    for (int i = 0; i < 100; ++i)
        allowed += limiter.Allow(kSecond) ? 1 : 0;
    EXPECT_EQ(allowed, 40);
    // Half a second later, ten more.
    allowed = 0;
    // At 20 a second, half a second refills 10 of the 40 spent.
    for (int i = 0; i < 100; ++i)
        allowed += limiter.Allow(kSecond + kSecond / 2) ? 1 : 0;
    EXPECT_EQ(allowed, 10);
    // A clock that goes back gives nothing away.
    EXPECT_FALSE(limiter.Allow(0));
}

TEST(RateLimiterTest, AttemptWindowCountsAttemptsInTheLastMinute) {
    AttemptWindow joins(10, 60 * kSecond);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(joins.Allow(i * kSecond));
    EXPECT_FALSE(joins.Allow(59 * kSecond));
    // The first attempt leaves the window: one more.
    EXPECT_TRUE(joins.Allow(60 * kSecond));
    // At 60 s only the attempt made at 0 s has left; the one at 1 s still counts.
    EXPECT_FALSE(joins.Allow(60 * kSecond));
}

TEST(RateLimiterTest, RoundTripIsTheMedianOfTheLastFiveAndCapped) {
    RoundTrip trip;
    EXPECT_EQ(trip.CorrectionUs(100000), 0);
    // Sorted, the middle one is 81000, so the 400000 outlier has no effect; the correction is half
    // of it, 40500.
    for (int64_t sample : {80000, 82000, 400000, 79000, 81000})
        trip.Add(sample);
    EXPECT_EQ(trip.MedianUs(), 81000);
    EXPECT_EQ(trip.CorrectionUs(100000), 40500);
    // Five new samples push out all the old ones; half of 300000 is 150000, cut to the cap of
    // 100000.
    for (int i = 0; i < 5; ++i)
        trip.Add(300000);
    EXPECT_EQ(trip.CorrectionUs(100000), 100000);
}

}  // namespace
}  // namespace om::server
