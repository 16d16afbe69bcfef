// Seeded frames of a few screens on the headless software renderer against reference
// pictures in tests/golden/, within a small tolerance. A mismatch saves the actual frame and
// the reference side by side in build/golden-mismatch/ and names that file.
//
// After a change that is meant to change a screen, look at the side-by-side pictures, then
// write the new references with ONEMATCH_UPDATE_GOLDEN=1 and look at them too:
//   ONEMATCH_UPDATE_GOLDEN=1 build/test/tests/onematch_scene_tests --gtest_filter='GoldenFrame*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "GameFlow.h"
#include "platform/backend/sdl/PngFile.h"

namespace om {
namespace {

using namespace flow;

// The references are kept at half the frame's size: small in the repository, and a
// pixel's worth of difference in an edge is halved before it is counted.
PixelImage Halve(const PixelImage& full) {
    PixelImage half;
    half.width = full.width / 2;
    half.height = full.height / 2;
    half.rgba.resize(static_cast<size_t>(half.width) * half.height);
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            uint32_t out = 0;
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx)
                        sum += (full.At(2 * x + dx, 2 * y + dy) >> (8 * c)) & 0xff;
                }
                out |= static_cast<uint32_t>((sum + 2) / 4) << (8 * c);
            }
            half.rgba[static_cast<size_t>(y) * half.width + x] = out;
        }
    }
    return half;
}

struct Difference {
    double rmse = 0;      // over every channel, 0 to 1
    double farShare = 0;  // share of pixels with a channel off by more than kFar
    static constexpr int kFar = 24;
};

Difference Compare(const PixelImage& a, const PixelImage& b) {
    Difference d;
    double squares = 0;
    size_t far = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int diff = static_cast<int>((a.rgba[i] >> (8 * c)) & 0xff) -
                             static_cast<int>((b.rgba[i] >> (8 * c)) & 0xff);
            squares += static_cast<double>(diff) * diff;
            worst = std::max(worst, std::abs(diff));
        }
        far += worst > Difference::kFar ? 1 : 0;
    }
    d.rmse = std::sqrt(squares / (3.0 * static_cast<double>(a.rgba.size()))) / 255.0;
    d.farShare = static_cast<double>(far) / static_cast<double>(a.rgba.size());
    return d;
}

// The actual frame on the left, the reference on the right.
PixelImage SideBySide(const PixelImage& actual, const PixelImage& reference) {
    PixelImage out;
    out.width = actual.width + reference.width;
    out.height = std::max(actual.height, reference.height);
    out.rgba.assign(static_cast<size_t>(out.width) * out.height, 0xff000000u);
    for (const auto& [image, left] : {std::pair{&actual, 0}, std::pair{&reference, actual.width}}) {
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x)
                out.rgba[static_cast<size_t>(y) * out.width + left + x] = image->At(x, y);
        }
    }
    return out;
}

struct Golden {
    const char* name;
    // Brings a fresh game (seed 3, the tutorial done) to the frame to compare.
    std::function<void(TestGame&)> reach;
};

void ToHardDeal(TestGame& game) {
    ToMenu(game);
    StartGame(game, "ClassicModeBtn", "HardLevelBtn", "ClassicMode");
    game.StepSeconds(0.8);  // the opening cards have landed
}

void ToWin(TestGame& game) {
    ToMenu(game);
    StartGame(game, "ClassicModeBtn", "EasyLevelBtn", "ClassicMode");
    TakeAllCards(game);
    ASSERT_TRUE(game.RunUntil([&] { return game.Scene() == "Result"; }, 3.0));
    game.StepSeconds(1.0);
}

TEST(GoldenFrame, ScreensMatchTheirReferences) {
    const Golden goldens[] = {
        {"title", [](TestGame& game) { game.StepSeconds(2.0); }},
        {"menu",
         [](TestGame& game) {
             ToMenu(game);
             game.StepSeconds(1.0);
         }},
        {"hard-deal", ToHardDeal},
        {"result-win", ToWin},
    };
    const std::filesystem::path references = ONEMATCH_GOLDEN_DIR;
    const std::filesystem::path mismatches = ONEMATCH_GOLDEN_OUT;
    const bool bUpdate = std::getenv("ONEMATCH_UPDATE_GOLDEN") != nullptr;
    for (const Golden& golden : goldens) {
        SCOPED_TRACE(golden.name);
        PlayedBefore data;
        TestGame game(data.Path(), 3);
        golden.reach(game);
        if (::testing::Test::HasFatalFailure())
            return;
        const std::string frame = game.DataDir() + "/" + golden.name + ".png";
        ASSERT_TRUE(game.Screenshot(frame));
        PixelImage full, reference;
        std::string error;
        ASSERT_TRUE(LoadPng(frame, full, &error)) << error;
        const PixelImage actual = Halve(full);
        const std::filesystem::path refPath = references / (std::string(golden.name) + ".png");
        if (bUpdate) {
            ASSERT_TRUE(SavePng(actual, refPath.string(), &error)) << error;
            continue;
        }
        ASSERT_TRUE(LoadPng(refPath.string(), reference, &error))
            << error << " (write the references with ONEMATCH_UPDATE_GOLDEN=1)";
        ASSERT_EQ(actual.width, reference.width);
        ASSERT_EQ(actual.height, reference.height);
        const Difference d = Compare(actual, reference);
        // Text and edges may move by a hair between builds of the font and image libraries;
        // a screen that changed shows far more than this.
        if (d.rmse > 0.01 || d.farShare > 0.002) {
            std::filesystem::create_directories(mismatches);
            const std::filesystem::path both =
                mismatches / (std::string(golden.name) + "-actual-and-reference.png");
            SavePng(SideBySide(actual, reference), both.string(), &error);
            ADD_FAILURE() << golden.name << " differs from its reference: RMSE " << d.rmse << ", "
                          << d.farShare * 100 << "% of pixels far off; actual (left) "
                          << "and reference (right) in " << both.string();
        }
    }
}

}  // namespace
}  // namespace om
