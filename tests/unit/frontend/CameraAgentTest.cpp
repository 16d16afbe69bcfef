/*
 * Checks the part of the screen that CameraAgent::Fit gives to a 9:16 picture, centred where the
 * screen has another shape.
 */
#include "frontend/CameraAgent.h"

#include <gtest/gtest.h>

namespace om {
namespace {

TEST(CameraAgent, FitsEveryScreenTo9By16) {
    struct Case {
        int w, h;
        ViewportRect want;
    };
    // At 1080 x 2400 the picture is 1080 * 16 / 9 = 1920 high: 1920 / 2400 = 0.8, with 0.1 left on
    // either side.
    const Case cases[] = {
        {1080, 1920, {0, 0, 1, 1}},
        {1080, 2400, {0, 0.1f, 1, 0.8f}},
        {1080, 2340, {0, 0.0897f, 1, 0.8205f}},
        {1536, 2048, {0.125f, 0, 0.75f, 1}},
        {540, 960, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        ViewportRect r = CameraAgent::Fit(ViewportRect{}, c.w, c.h);
        EXPECT_NEAR(r.x, c.want.x, 1e-4);
        EXPECT_NEAR(r.y, c.want.y, 1e-4);
        EXPECT_NEAR(r.width, c.want.width, 1e-4);
        EXPECT_NEAR(r.height, c.want.height, 1e-4);
    }
}

}  // namespace
}  // namespace om
