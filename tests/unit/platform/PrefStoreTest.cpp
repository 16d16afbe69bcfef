/*
 * Checks that preferences keep their type, reach the file as soon as they are set, and that a file
 * which is no database is left untouched. The fixture gives a test its own database path; dropping
 * one store and opening another on that path stands for a restart. The kill test needs POSIX fork
 * and waitpid.
 */
#include "platform/PrefStore.h"

#include "platform/Engine.h"
#include "platform/headless/Services.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace om {
namespace {

class PrefStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = temp.Path();
        path = temp.File("onematch.db");
    }
    // EXPECT rather than ASSERT, since a fatal assertion needs a function returning void. A failed
    // open is reported here and still returns null.
    std::unique_ptr<PrefStore> Open() {
        std::string error;
        auto store = PrefStore::Open(path, &error);
        EXPECT_TRUE(store) << error;
        return store;
    }
    TempDir temp{"onematch-prefs"};
    std::filesystem::path dir;
    std::string path;
};

TEST_F(PrefStoreTest, KeysNeverWrittenReadTheirTypesDefault) {
    auto store = Open();
    EXPECT_EQ(store->GetInt("Classic_Easy_Win"), 0);
    EXPECT_EQ(store->GetFloat("Classic_Easy_BestTime"), 0.0f);
    EXPECT_EQ(store->GetString("Tutorial"), "");
    // The read above must not have created the key.
    EXPECT_FALSE(store->HasKey("Tutorial"));
}

TEST_F(PrefStoreTest, AKeyReadWithAnotherTypeReadsTheDefault) {
    auto store = Open();
    store->SetInt("CurIcon", 5);
    store->SetString("SOUND", "OFF");
    store->SetFloat("Combo_Hard_BestTime", 12.5f);
    EXPECT_EQ(store->GetString("CurIcon"), "");
    EXPECT_EQ(store->GetFloat("CurIcon"), 0.0f);
    EXPECT_EQ(store->GetInt("SOUND"), 0);
    EXPECT_EQ(store->GetInt("Combo_Hard_BestTime"), 0);
    // Reads with the wrong type neither convert the stored value nor change it.
    EXPECT_EQ(store->GetInt("CurIcon"), 5);
}

TEST_F(PrefStoreTest, ValuesSurviveARestartAndWritesReplace) {
    {
        auto store = Open();
        store->SetInt("Classic_Hard_Win", 3);
        store->SetInt("Classic_Hard_Win", 4);
        store->SetFloat("Classic_Hard_BestTime", 61.7f);
        store->SetString("Tutorial", "TRUE");
        store->SetString("Key with 'quotes'; DROP TABLE prefs;--", "x");
    }
    // The block above destroyed the first store, so these values come from the file.
    auto store = Open();
    EXPECT_EQ(store->GetInt("Classic_Hard_Win"), 4);
    EXPECT_FLOAT_EQ(store->GetFloat("Classic_Hard_BestTime"), 61.7f);
    EXPECT_EQ(store->GetString("Tutorial"), "TRUE");
    EXPECT_EQ(store->GetString("Key with 'quotes'; DROP TABLE prefs;--"), "x");
}

TEST_F(PrefStoreTest, AGameKilledRightAfterAWriteLosesNothing) {
    // The child reports through its exit code, 3 for a store that did not open, because a failed
    // assertion in its copy of the process would not reach the parent. _exit skips destructors, so
    // the values have to be in the file once the setters return.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string error;
        auto store = PrefStore::Open(path, &error);
        if (!store)
            _exit(3);
        store->SetString("Tutorial", "TRUE");
        store->SetInt("Classic_Normal_Win", 7);
        _exit(0);  // no clean shutdown, as when the system kills the game
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    auto store = Open();
    EXPECT_EQ(store->GetString("Tutorial"), "TRUE");
    EXPECT_EQ(store->GetInt("Classic_Normal_Win"), 7);
}

TEST_F(PrefStoreTest, ADamagedFileIsReportedAndLeftAsItWas) {
    {
        std::ofstream f(path, std::ios::binary);
        f << "this is not a database, but it may be the player's only copy";
    }
    auto before = std::filesystem::file_size(path);
    std::string error;
    EXPECT_EQ(PrefStore::Open(path, &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(std::filesystem::file_size(path), before);
}

TEST_F(PrefStoreTest, TheGameStartsWithADamagedFileAndLeavesItAlone) {
    const std::string garbage = "not a database, and maybe the only copy of the records";
    // The temporary stream closes at the end of this statement, before the services look at the
    // file.
    std::ofstream(path, std::ios::binary) << garbage;
    EngineServices services;
    std::string error;
    // Takes the folder, not the file, so the name in the fixture has to be the one the services
    // open.
    ASSERT_TRUE(BuildServices(dir.string(), ".", InstallSettings{}, 1, services, &error)) << error;
    ASSERT_TRUE(services.prefs);
    services.prefs->SetInt("Classic_Easy_Win", 1);  // this run still works, in memory
    EXPECT_EQ(services.prefs->GetInt("Classic_Easy_Win"), 1);
    // Read after the write above, which would show here if it had gone to this file.
    std::ifstream in(path, std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, garbage);
}

}  // namespace
}  // namespace om
