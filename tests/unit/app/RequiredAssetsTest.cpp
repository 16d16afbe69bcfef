#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/App.h"
#include "core/Clip.h"
#include "support/TempDir.h"

namespace om {
namespace {

namespace fs = std::filesystem;

// An asset folder of links to the build's assets, without one sound clip (or with all of
// them for an empty name), next to an empty data folder.
struct AssetsWithout {
    TempDir temp{"onematch-assets"};
    fs::path root = temp.Path();
    explicit AssetsWithout(const std::string& clip) {
        const fs::path built = ONEMATCH_TEST_ASSETS;
        fs::create_directories(root / "assets/sounds");
        fs::create_directories(root / "data");
        for (const auto& entry : fs::directory_iterator(built)) {
            if (entry.path().filename() != "sounds")
                fs::create_symlink(entry.path(), root / "assets" / entry.path().filename());
        }
        for (const auto& entry : fs::directory_iterator(built / "sounds")) {
            if (entry.path().filename() != clip + ".wav")
                fs::create_symlink(entry.path(), root / "assets/sounds" / entry.path().filename());
        }
    }
    int Run() const {
        std::vector<std::string> args = {"onematch",   "--headless",
                                         "--frames",   "1",
                                         "--assets",   (root / "assets").string(),
                                         "--data-dir", (root / "data").string()};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        return RunApp(static_cast<int>(argv.size()), argv.data());
    }
};

// Every clip is needed at start, as the fonts are: without it the game says which file is
// missing and stops, instead of playing on without that sound.
TEST(RequiredAssetsTest, AMissingClipStopsTheStartWithOneLine) {
    ASSERT_EQ(AssetsWithout("").Run(), 0);
    for (const char* clip : kClipNames) {
        SCOPED_TRACE(clip);
        AssetsWithout assets(clip);
        ::testing::internal::CaptureStderr();
        const int status = assets.Run();
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1);
        EXPECT_EQ(err, std::string("onematch: cannot load asset sounds/") + clip +
                           ".wav: no such file\n");
    }
}

}  // namespace
}  // namespace om
