/*
 * Checks which asset folder DefaultAssetDir picks for a binary's folder, by building small trees
 * under a temporary prefix. The rows share one prefix, so the loop clears what the last row made
 * before it builds the next.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/App.h"

namespace om {
namespace {

namespace fs = std::filesystem;

// A prefix laid out like an installation or a build tree: PREFIX/bin holds the binary.
class DefaultAssetDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "onematch-assetdir-XXXXXX").string();
        // The X's are replaced in place, so pattern is the real path only after this call, and a
        // failure stops the setup before prefix is set.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        prefix = pattern;
        fs::create_directories(prefix / "bin");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(prefix, ec);
    }
    void MakeFolder(const std::string& relative) { fs::create_directories(prefix / relative); }
    void MakeFile(const std::string& relative) {
        fs::create_directories((prefix / relative).parent_path());
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the lookup.
        std::ofstream(prefix / relative) << "x";
    }
    std::string BinDir() const { return (prefix / "bin").string() + "/"; }
    std::string Path(const std::string& relative) const { return (prefix / relative).string(); }

    fs::path prefix;
};

TEST_F(DefaultAssetDirTest, PicksTheFolderNextToTheBinaryFirstThenTheInstalledShare) {
    struct Case {
        const char* name;
        std::vector<std::string> folders;
        std::vector<std::string> files;
        const char* expected;  // relative to the prefix; nullptr: no folder found
    } cases[] = {
        {"build tree", {"bin/assets"}, {}, "bin/assets"},
        {"installed prefix", {"share/onematch"}, {}, "share/onematch"},
        {"both: the build tree wins", {"bin/assets", "share/onematch"}, {}, "bin/assets"},
        {"a file named assets is no folder", {"share/onematch"}, {"bin/assets"}, "share/onematch"},
        {"neither", {}, {}, nullptr},
        {"only files of those names", {}, {"bin/assets", "share/onematch"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // bin stays, as the "neither" row makes nothing and would be left without the binary's
        // folder; what a row put inside it goes separately below.
        for (const auto& entry : fs::directory_iterator(prefix))
            if (entry.path().filename() != "bin")
                fs::remove_all(entry.path());
        fs::remove_all(prefix / "bin" / "assets");
        for (const auto& folder : c.folders)
            MakeFolder(folder);
        for (const auto& file : c.files)
            MakeFile(file);
        // A row without an expected folder wants an empty string.
        EXPECT_EQ(DefaultAssetDir(BinDir()), c.expected ? Path(c.expected) : std::string());
    }
}

}  // namespace
}  // namespace om
