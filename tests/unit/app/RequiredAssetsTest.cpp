#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// The game itself, headless, on a copy of the build's assets in which one file has 64 bytes
// flipped in its middle (its structure kept): the first frame drawn reads the logo, the
// title's atlas and the letters whole, and finds the damage. Its status and standard error.
int RunWithFlipped(const std::string& name, std::string* printed) {
    TempDir temp{"onematch-flipped"};
    const fs::path root = temp.Path(), built = ONEMATCH_TEST_ASSETS;
    for (const auto& entry : fs::recursive_directory_iterator(built)) {
        const fs::path to = root / "assets" / fs::relative(entry.path(), built);
        if (entry.is_directory())
            fs::create_directories(to);
        else if (fs::relative(entry.path(), built) == name)
            fs::copy_file(entry.path(), to);
        else
            fs::create_symlink(entry.path(), to);
    }
    {
        std::fstream f(root / "assets" / name, std::ios::in | std::ios::out | std::ios::binary);
        f.seekg(0, std::ios::end);
        const std::streamoff middle = f.tellg() / 2;
        std::string bytes(64, '\0');
        f.seekg(middle);
        f.read(bytes.data(), 64);
        for (char& c : bytes)
            c = static_cast<char>(~c);
        f.seekp(middle);
        f.write(bytes.data(), 64);
    }
    fs::create_directories(root / "data");
    const std::string command =
        std::string(ONEMATCH_BINARY) + " --headless --frames 2 --assets " +
        (root / "assets").string() + " --data-dir " + (root / "data").string() + " --screenshot " +
        (root / "shot.png").string() + " 2>" + (root / "err").string() + " </dev/null >/dev/null";
    const int status = std::system(command.c_str());
    std::ifstream err(root / "err");
    printed->assign(std::istreambuf_iterator<char>(err), {});
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RequiredAssetsTest, ADamagedAssetThatKeepsItsStructureStopsTheGameWithOneLine) {
    for (const char* name : {"ui/logo.png", "icons/theme0@half.png", "fonts/DejaVuSans.ttf"}) {
        SCOPED_TRACE(name);
        std::string printed;
        EXPECT_EQ(RunWithFlipped(name, &printed), 1) << printed;
        const std::string line = std::string("onematch: cannot load asset ") + name + ": damaged";
        size_t lines = 0;
        for (size_t at = printed.find("onematch: "); at != std::string::npos;
             at = printed.find("onematch: ", at + 1))
            ++lines;
        EXPECT_NE(printed.find(line), std::string::npos) << printed;
        EXPECT_EQ(lines, 1u) << printed;
    }
}

}  // namespace
}  // namespace om
