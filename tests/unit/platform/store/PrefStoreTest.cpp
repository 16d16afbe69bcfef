/*
 * Checks the preference store against real files in a temporary directory: typed reads, survival
 * of restarts and abrupt process ends, file permissions, nested batches, and the refusal of files
 * that are damaged or have another shape. Most tests write through one store, close it, and open a
 * second on the same path, so that the values read must have come from the file. Others prepare
 * the file by hand, as raw bytes or through SQLite, and then compare it before and after the
 * attempt to open it. Refused files must stay as they were, because they may hold a player's only
 * records.
 */
#include "platform/store/PrefStore.h"

#include "platform/scene/Engine.h"
#include "platform/services/Services.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

namespace om {
namespace {

// GoogleTest builds a new fixture for each test, so every test starts with its own temporary
// directory and no store file in it.
class PrefStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = temp.Path();
        path = temp.File("onematch.db");
    }
    // Returns null after recording the failure, without ending the test, so a caller that goes on
    // to use the store would then dereference null.
    std::unique_ptr<PrefStore> Open() {
        std::string error;
        auto store = PrefStore::Open(path, &error);
        EXPECT_TRUE(store) << error;
        return store;
    }
    // Runs writes in a child process on its own store, which then ends without any clean
    // shutdown, as when the system kills the game; false if the child could not do so.
    bool InKilledChild(const std::function<void(PrefStore&)>& writes) {
        // The child opens its own store after the fork, because an SQLite connection must not be
        // carried across one. Callers therefore hold no open store at this point.
        pid_t child = fork();
        if (child == 0) {
            std::string error;
            auto store = PrefStore::Open(path, &error);
            if (!store)
                _exit(3);
            writes(*store);
            // Leaves without running destructors or exit handlers, so the store is never closed,
            // and the child does not return into the test runner.
            _exit(0);
        }
        int status = 0;
        // A failed fork gives -1 and stops at the first test, before waitpid could wait for an
        // unrelated child. A child ended by a signal fails WIFEXITED, and one that could not open
        // the store returns 3, so both give false.
        return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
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
    // Comes after the reads above, so it also shows that reading a missing key does not create it.
    EXPECT_FALSE(store->HasKey("Tutorial"));
}

TEST_F(PrefStoreTest, AKeyReadWithAnotherTypeReadsTheDefault) {
    auto store = Open();
    store->SetInt("CurIcon", 5);
    store->SetString("SOUND", "OFF");
    store->SetFloat("Combo_Hard_BestTime", 12.5f);
    // Nothing is converted between types: the integer 5 reads neither as "5" nor as 5.0.
    EXPECT_EQ(store->GetString("CurIcon"), "");
    EXPECT_EQ(store->GetFloat("CurIcon"), 0.0f);
    EXPECT_EQ(store->GetInt("SOUND"), 0);
    EXPECT_EQ(store->GetInt("Combo_Hard_BestTime"), 0);
    // The mismatched reads above have left the stored value as it was.
    EXPECT_EQ(store->GetInt("CurIcon"), 5);
}

TEST_F(PrefStoreTest, ValuesSurviveARestartAndWritesReplace) {
    {
        auto store = Open();
        store->SetInt("Classic_Hard_Win", 3);
        store->SetInt("Classic_Hard_Win", 4);
        store->SetFloat("Classic_Hard_BestTime", 61.7f);
        store->SetString("Tutorial", "TRUE");
        // Pasted into SQL text, the quote in this key would end the string early and the rest
        // would run as a statement. It has to come back as an ordinary key.
        store->SetString("Key with 'quotes'; DROP TABLE prefs;--", "x");
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("Classic_Hard_Win"), 4);
    EXPECT_FLOAT_EQ(store->GetFloat("Classic_Hard_BestTime"), 61.7f);
    EXPECT_EQ(store->GetString("Tutorial"), "TRUE");
    EXPECT_EQ(store->GetString("Key with 'quotes'; DROP TABLE prefs;--"), "x");
}

TEST_F(PrefStoreTest, AGameKilledRightAfterAWriteLosesNothing) {
    ASSERT_TRUE(InKilledChild([](PrefStore& store) {
        store.SetString("Tutorial", "TRUE");
        store.SetInt("Classic_Normal_Win", 7);
    }));
    auto store = Open();
    EXPECT_EQ(store->GetString("Tutorial"), "TRUE");
    EXPECT_EQ(store->GetInt("Classic_Normal_Win"), 7);
}

// The store holds the online player's secret: no other user of the machine may read it.
TEST_F(PrefStoreTest, OnlyItsOwnerMayReadTheFile) {
    namespace fs = std::filesystem;
    // A mask of all the group and other bits; ANDed with a file's permissions it must give none,
    // whatever the owner's bits are.
    const auto others = fs::perms::group_all | fs::perms::others_all;
    {
        auto store = Open();
        store->SetString("OnlineSecret", "not for others");
    }
    EXPECT_EQ(fs::status(path).permissions() & others, fs::perms::none) << "a new store";
    // SQLite may keep recent writes in these side files, so they can hold the same secret as the
    // main file. Which of them exist depends on the journal mode and on whether a store is open,
    // hence the check for existence.
    for (const char* side : {"-wal", "-journal", "-shm"}) {
        if (fs::exists(path + side)) {
            EXPECT_EQ(fs::status(path + side).permissions() & others, fs::perms::none) << side;
        }
    }
    // A store of an older build, readable by everyone, is closed to others when opened.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    // The temporary store is closed at the end of this statement, so the next line looks at the
    // permissions that remain afterwards.
    EXPECT_TRUE(Open());
    EXPECT_EQ(fs::status(path).permissions() & others, fs::perms::none) << "an older store";
    // A file that is not a store is left as it was, permissions included.
    const std::string foreign = (dir / "foreign.db").string();
    {
        std::ofstream f(foreign, std::ios::binary);
        f << "someone else's file";
    }
    fs::permissions(foreign, fs::perms::owner_read | fs::perms::owner_write |
                                 fs::perms::group_read | fs::perms::others_read);
    std::string error;
    EXPECT_EQ(PrefStore::Open(foreign, &error), nullptr);
    // Still readable by others, which shows that the file is recognised as foreign before its
    // permissions are touched.
    EXPECT_NE(fs::status(foreign).permissions() & fs::perms::others_read, fs::perms::none);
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
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // services are built.
    std::ofstream(path, std::ios::binary) << garbage;
    EngineServices services;
    std::string error;
    // Must succeed although the directory holds an unusable store; a damaged file costs the saved
    // values but not the start of the game.
    ASSERT_TRUE(BuildServices(dir.string(), ".", GamesSetup{}, 1, services, &error)) << error;
    ASSERT_TRUE(services.prefs);
    services.prefs->SetInt("Classic_Easy_Win", 1);  // this run still works, in memory
    EXPECT_EQ(services.prefs->GetInt("Classic_Easy_Win"), 1);
    std::ifstream in(path, std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Also shows that the integer set above did not reach the file.
    EXPECT_EQ(kept, garbage);
}

// One byte of a key changed in the key index: the tables still read, SQLite's quick check
// passes, and only the full check finds it. A store that wrote into such a file would hold
// the key twice.
TEST_F(PrefStoreTest, ADamagedKeyIndexIsFoundAndTheFileLeftAsItWas) {
    {
        auto store = Open();
        store->SetString("MUSIC", "ON");
        store->SetString("SOUND", "ON");
        store->SetString("Tutorial", "TRUE");
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // The text primary key of prefs is not the rowid, so SQLite keeps a separate automatic index
    // for it under this name. Its root page tells where in the file the index copy of the keys
    // lies.
    sqlite3_prepare_v2(
        db, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_prefs_1';", -1,
        &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    const long indexPage = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The SQLite header stores the page size here with the high byte first: bytes 0x10 and 0x00
    // give 16 * 256 = 4096.
    const long pageSize =
        (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    // Pages count from 1, so with 4096-byte pages page 3 begins at byte 8192. Starting there skips
    // any copy of the key on earlier pages, such as the table's own.
    const size_t at = bytes.find("SOUND", (indexPage - 1) * pageSize);
    // Keeps the edit inside the index page. It also catches a key that was not found, since npos
    // is larger than any page end.
    ASSERT_LT(at, static_cast<size_t>(indexPage * pageSize));
    bytes[at] = 'R';  // "ROUND" keeps the index in order, between MUSIC and Tutorial
    std::ofstream(path, std::ios::binary) << bytes;

    auto check = [&](const char* pragma) {
        sqlite3* h = nullptr;
        sqlite3_open(path.c_str(), &h);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(h, pragma, -1, &s, nullptr);
        std::string report = sqlite3_step(s) == SQLITE_ROW
                                 ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0))
                                 : "";
        sqlite3_finalize(s);
        sqlite3_close(h);
        return report;
    };
    // These two checks prove that the edit caused the intended kind of damage; otherwise a refusal
    // below could have another cause.
    ASSERT_EQ(check("PRAGMA quick_check;"), "ok");
    ASSERT_NE(check("PRAGMA integrity_check;"), "ok");

    std::string error;
    EXPECT_EQ(PrefStore::Open(path, &error), nullptr);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // and leaves the rest of the message free.
    EXPECT_EQ(error.rfind("damaged: ", 0), 0u) << error;
    std::ifstream again(path, std::ios::binary);
    // Compared inside EXPECT_TRUE, so a failure prints the short message and not two binary files.
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(again), {}) == bytes)
        << "the file changed";
}

// Only a file that holds this store's tables, in exactly their shape, is opened; any other
// is left byte for byte as it was.
TEST_F(PrefStoreTest, OnlyAFileWithThisStoresTablesIsOpened) {
    const std::string prefs =
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";
    const std::string scores =
        "CREATE TABLE scores (board TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL, "
        "PRIMARY KEY (board, player));";
    // A row with kind 0 is what GetInt reads back as 5 below, so accepted files prove that their
    // old values are readable too.
    const std::string rows = "INSERT INTO prefs VALUES ('Classic_Easy_Win', 0, 5);";
    // One file to build: a label for the trace, the SQL run on an empty database, and whether the
    // store must accept the result.
    struct Shape {
        const char* what;
        std::string sql;
        bool opens;
    };
    const Shape shapes[] = {
        {"this store's", prefs + scores + rows, true},
        {"other spacing and case",
         "create table PREFS(\n  key text primary key not null,\n  kind integer NOT NULL,"
         "  value\n);" +
             scores + rows,
         true},
        {"a store from before the boards", prefs + rows, true},
        {"a trigger",
         prefs + scores + rows +
             "CREATE TRIGGER t AFTER INSERT ON prefs BEGIN "
             "DELETE FROM prefs; END;",
         false},
        {"an index", prefs + scores + rows + "CREATE INDEX k ON prefs (kind);", false},
        {"another table", prefs + scores + rows + "CREATE TABLE notes (x);", false},
        {"another program's file", "CREATE TABLE notes (x); INSERT INTO notes VALUES (1);", false},
        {"a column of another type",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value);" + scores +
             rows,
         false},
        {"a table without rowid",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
         "WITHOUT ROWID;" +
             scores + rows,
         false},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        // Each shape needs an empty database, or its CREATE TABLE would collide with the tables of
        // the shape before.
        std::filesystem::remove(path);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, shape.sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        // Closed before the bytes are read, so that the copy holds the finished file and no other
        // connection is open when the store tries it.
        sqlite3_close(db);
        std::ifstream in(path, std::ios::binary);
        const std::string before((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
        std::string error;
        auto store = PrefStore::Open(path, &error);
        EXPECT_EQ(store != nullptr, shape.opens) << error;
        if (store) {
            EXPECT_EQ(store->GetInt("Classic_Easy_Win"), 5);
            store->SetInt("Classic_Easy_Win", 6);
            // Tells a store on the file from one that works in memory alone, where the read of 6
            // would succeed as well.
            EXPECT_TRUE(store->WritesReachTheFile());
            // Closes the first store so that the value read next comes through a new one, from the
            // file.
            store.reset();
            EXPECT_EQ(Open()->GetInt("Classic_Easy_Win"), 6);
        } else {
            // A different prefix from "damaged: ": these files are sound databases that belong to
            // something else.
            EXPECT_EQ(error.rfind("not this game's store: ", 0), 0u) << error;
            std::ifstream again(path, std::ios::binary);
            EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)),
                                  std::istreambuf_iterator<char>()),
                      before);
        }
    }
}

// Writes in nested batches reach the file when the outermost batch ends, or not at all.
TEST_F(PrefStoreTest, ABatchReachesTheFileWhole) {
    for (bool killedInside : {true, false}) {
        SCOPED_TRACE(killedInside);
        std::filesystem::remove(path);
        ASSERT_TRUE(InKilledChild([killedInside](PrefStore& store) {
            // Ends when the lambda returns, which is before the child leaves through _exit; that
            // is the case in which the writes must arrive.
            PrefStore::Batch outer(store);
            {
                PrefStore::Batch inner(store);
                store.SetInt("Classic_Hard_Win", 1);
            }
            // Written after the inner batch has ended but still inside the outer one, so it shares
            // the fate of the integer above.
            store.SetFloat("Classic_Hard_TotalPlayTime", 80.0f);
            // Skips the outer batch's destructor, so nothing is committed. The status is 0 because
            // this exit is intended and InKilledChild must still report success.
            if (killedInside)
                _exit(0);  // the inner batch has ended, the outer one not
        }));
        auto store = Open();
        // If the end of the inner batch committed by itself, the killed case would read 1 here and
        // 0 for the play time, which is half a batch.
        EXPECT_EQ(store->GetInt("Classic_Hard_Win"), killedInside ? 0 : 1);
        EXPECT_EQ(store->GetFloat("Classic_Hard_TotalPlayTime"), killedInside ? 0.0f : 80.0f);
    }
}

}  // namespace
}  // namespace om
