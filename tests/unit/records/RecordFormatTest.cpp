/*
 * Compares the record texts with literal strings, so a change of spacing, rounding or unit letters
 * fails at once. Ordinary values fix the layout. Values that are no play time, and the largest
 * float, then fix how the duration text behaves at its limits.
 */
#include "records/RecordFormat.h"

#include <gtest/gtest.h>

#include <limits>

namespace om {
namespace {

TEST(RecordFormat, LabelsHaveTheirExactFormats) {
    EXPECT_EQ(format::Cards(12), "12Cards");
    EXPECT_EQ(format::Cards(0), "0Cards");
    EXPECT_EQ(format::Combo(7), "7 COMBO");
    EXPECT_EQ(format::Time(83.44f), "83.4");
    EXPECT_EQ(format::Time(83.46f), "83.5");
    EXPECT_EQ(format::Time(0.0f), "0.0");
    // Whole seconds are cut, not rounded, and hours never roll over into days: 3725.9 is 3600 + 2
    // * 60 + 5.9, and 90000 is 25 * 3600.
    struct Case {
        float seconds;
        const char* text;
    } durations[] = {{0, "0h 0m 0s"},       {59.99f, "0h 0m 59s"}, {95.5f, "0h 1m 35s"},
                     {3725.9f, "1h 2m 5s"}, {7322.2f, "2h 2m 2s"}, {90000, "25h 0m 0s"}};
    for (const auto& c : durations)
        EXPECT_EQ(format::Duration(c.seconds), c.text) << c.seconds;
}

// The cap is 1e15 seconds: 277777777777 * 3600 + 46 * 60 + 40.
TEST(RecordFormat, AValueThatIsNoPlayTimeReadsAsZeroAndAHugeOneStaysWhole) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float bad : {nan, inf, -inf, -5.5f}) {
        EXPECT_EQ(format::Duration(bad), "0h 0m 0s") << bad;
    }
    EXPECT_FALSE(format::IsPlayTime(nan));
    EXPECT_FALSE(format::IsPlayTime(-5.5f));
    EXPECT_TRUE(format::IsPlayTime(0.0f));
    // Far beyond the integer range of a cast: capped, never undefined.
    EXPECT_EQ(format::Duration(std::numeric_limits<float>::max()), "277777777777h 46m 40s");
}

}  // namespace
}  // namespace om
