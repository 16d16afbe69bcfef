// A store that cannot be trusted or written: the game says so once, plays on from memory,
// shows what the player earned and leaves the player's file as it was.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <tuple>

#include "GameFlow.h"
#include "records/GPGSIds.h"
#include "support/TempDir.h"

namespace om {
namespace {

constexpr const char* kScores =
    "CREATE TABLE scores (board TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL, "
    "PRIMARY KEY (board, player));";
constexpr const char* kPrefs =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";
// What an earlier run left at NORMAL: 5 wins and 3 losses.
constexpr const char* kRecords =
    "INSERT INTO {prefs} VALUES ('Classic_Normal_Win', 0, 5), ('Classic_Normal_Lose', 0, 3);";

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs SQL on the file with SQLite itself, as another program would.
void Exec(const std::string& db, const std::string& sql) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    char* msg = nullptr;
    EXPECT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &msg), SQLITE_OK) << msg;
    sqlite3_free(msg);
    sqlite3_close(h);
}

// The store of an earlier run, with prefs made by the given statement under that name.
void EarlierStore(const std::string& db, const std::string& prefsSql,
                  const std::string& table = "prefs") {
    std::string records = kRecords;
    records.replace(records.find("{prefs}"), 7, table);
    Exec(db, prefsSql + kScores + records);
}

// Spoils the first table page (the prefs rows): its cell count claims more cells than
// it holds, which SQLite's integrity check finds while the tables still read.
void DamagePage(const std::string& db) {
    std::fstream f(db, std::ios::in | std::ios::out | std::ios::binary);
    unsigned char size[2];
    f.seekg(16);
    f.read(reinterpret_cast<char*>(size), 2);
    const long pageSize = size[0] << 8 | size[1];
    f.seekp(pageSize + 3);
    f.write("\x00\x09", 2);
}

// A fault put in after the game started; the returned function takes it away again.
using Fault = std::function<std::function<void()>(TestGame&)>;

std::function<void()> Nothing(TestGame&) {
    return [] {};
}

// SQLite refuses every write, as for a file or folder that cannot be written.
std::function<void()> ReadOnly(TestGame& game) {
    sqlite3_exec(game.Prefs().Database(), "PRAGMA query_only = ON;", nullptr, nullptr, nullptr);
    return [] {};
}

// No file of this process may grow: the journal of the next write cannot be written, as on
// a full disk.
std::function<void()> NoRoom(TestGame&) {
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit none = before;
    none.rlim_cur = 0;
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &none);
    return [before, oldHandler] {
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);
    };
}

// Another program holds the file's exclusive lock from now on.
std::function<void()> LockedElsewhere(TestGame& game) {
    sqlite3* other = nullptr;
    sqlite3_open((game.DataDir() + "/onematch.db").c_str(), &other);
    EXPECT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    return [other] {
        sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    };
}

struct StoreFault {
    const char* name;
    std::function<void(const std::string& db)> prepare;
    Fault fault;
    std::string line;  // the one line, after "cannot read|write PATH ("
    int wins, losses;  // the records shown after a win at NORMAL
};

void PrintTo(const StoreFault& fault, std::ostream* os) {
    *os << fault.name;
}

// The fault, and whether the store opens as in a window (after the first frame).
class StoreFaults : public ::testing::TestWithParam<std::tuple<StoreFault, bool>> {};

TEST_P(StoreFaults, SayOnceKeepTheFileAndShowWhatThePlayerEarned) {
    const StoreFault& c = std::get<0>(GetParam());
    const bool bWindow = std::get<1>(GetParam());
    TempDir dir{"onematch-store"};
    ASSERT_FALSE(dir.Path().empty());
    c.prepare(dir.File("onematch.db"));
    std::string before = Bytes(dir.File("onematch.db"));
    ASSERT_FALSE(before.empty());

    ::testing::internal::CaptureStderr();
    std::vector<std::string> shown[2];
    std::vector<std::string> log;
    {
        TestGame game(dir.Path(), TestGame::kDefaultSeed, bWindow);
        if (bWindow) {
            // The title's first frame goes without the store; it opens right after.
            game.engine().Step(1.0 / 60);
            EXPECT_FALSE(game.engine().PrefsOpen());
            game.Step();
            EXPECT_TRUE(game.engine().PrefsOpen());
        }
        // A file the store trusts is put in write-ahead-log mode as it opens; from then on,
        // while the fault lasts, nothing in it may change.
        before = Bytes(dir.File("onematch.db"));
        std::function<void()> undo = c.fault(game);
        const GameLevel N = GameLevel::NORMAL;
        flow::ShowResult(game, {GameMode::CLASSIC, N, 16, 15, 0, 90.0f});
        shown[0] = flow::RecordValues(game, "ClassicResult");
        flow::ShowResult(game, {GameMode::CLASSIC, N, 15, 16, 0, 50.0f});
        shown[1] = flow::RecordValues(game, "ClassicResult");
        undo();
        log = game.LogLines();
    }
    std::string printed = ::testing::internal::GetCapturedStderr(), kept;
    for (const std::string& l : log)
        kept += l + "\n";
    const std::string err = printed + kept;

    // One line, whatever the number of writes that could not be made: on standard error, and
    // among the log's kept lines once the engine runs (a full disk may swallow the first).
    const std::string line = dir.File("onematch.db") + " (" + c.line;
    auto count = [&](const std::string& text) {
        size_t n = 0;
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(std::max(count(printed), count(kept)), 1u) << err;
    EXPECT_LE(count(printed), 1u) << err;
    // The line says what the run does about it, on the same line.
    const size_t at = err.find(line);
    if (at != std::string::npos) {
        EXPECT_NE(err.substr(at, err.find('\n', at) - at).find("this run keeps its settings"),
                  std::string::npos)
            << err;
    }
    // The win and then the loss count from what this run could read, and the best time is
    // the one this run earned.
    const std::vector<std::string> win = {std::to_string(c.wins), std::to_string(c.losses), "90.0",
                                          "90.0"};
    const std::vector<std::string> loss = {std::to_string(c.wins), std::to_string(c.losses + 1),
                                           "50.0", "90.0"};
    EXPECT_EQ(shown[0], win);
    EXPECT_EQ(shown[1], loss);
    EXPECT_TRUE(Bytes(dir.File("onematch.db")) == before) << "the file changed";
}

void OurStore(const std::string& db) {
    EarlierStore(db, kPrefs);
}

const StoreFault kFaults[] = {
    {"ReadOnly", OurStore, ReadOnly, "attempt to write a readonly database", 6, 3},
    {"Full", OurStore, NoRoom, "disk I/O error", 6, 3},
    {"LockedAfterStart", OurStore, LockedElsewhere, "database is locked", 6, 3},
    {"NoUniqueKey",
     [](const std::string& db) {
         EarlierStore(db, "CREATE TABLE prefs (key TEXT NOT NULL, kind INTEGER NOT NULL, value);");
     },
     Nothing, "not this game's store: unexpected table prefs", 1, 0},
    {"View",
     [](const std::string& db) {
         EarlierStore(db,
                      "CREATE TABLE data (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                      "value); CREATE VIEW prefs AS SELECT * FROM data;",
                      "data");
     },
     Nothing, "not this game's store: unexpected table data", 1, 0},
    {"CheckConstraint",
     [](const std::string& db) {
         EarlierStore(db,
                      "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                      "value CHECK (value <= 5));");
     },
     Nothing, "not this game's store: unexpected table prefs", 1, 0},
    {"DamagedPage",
     [](const std::string& db) {
         OurStore(db);
         DamagePage(db);
     },
     Nothing, "damaged: ", 1, 0},
};

std::string FaultName(const ::testing::TestParamInfo<std::tuple<StoreFault, bool>>& param) {
    return std::string(std::get<0>(param.param).name) +
           (std::get<1>(param.param) ? "InWindow" : "");
}

INSTANTIATE_TEST_SUITE_P(Store, StoreFaults,
                         ::testing::Combine(::testing::ValuesIn(kFaults), ::testing::Bool()),
                         FaultName);

// Every row of the file, as another program reads it: "key|kind|value" and
// "board|player|score".
std::vector<std::string> Rows(const std::string& db) {
    std::vector<std::string> rows;
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        for (const char* sql : {"SELECT key, kind, value FROM prefs ORDER BY key;",
                                "SELECT board, player, score FROM scores ORDER BY board;"}) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(h, sql, -1, &stmt, nullptr);
            while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
                std::string row;
                for (int i = 0; i < 3; ++i) {
                    const unsigned char* text = sqlite3_column_text(stmt, i);
                    row += (i ? "|" : "") +
                           std::string(text ? reinterpret_cast<const char*>(text) : "");
                }
                rows.push_back(row);
            }
            sqlite3_finalize(stmt);
        }
    }
    sqlite3_close(h);
    return rows;
}

// A write fails under another program's lock; the lock goes; the next game end stores what
// the failed write meant and all of its own records and its board score, in one go.
TEST(StoreFaultsLater, AfterAFailedWriteTheNextGameEndStoresEveryRecordAndItsScore) {
    TempDir dir{"onematch-store"};
    const std::string db = dir.File("onematch.db");
    OurStore(db);
    ::testing::internal::CaptureStderr();
    {
        TestGame game(dir.Path());
        game.Step(2);  // signed in, so the new best goes to the Classic NORMAL board
        std::function<void()> release = LockedElsewhere(game);
        game.Prefs().SetString("SOUND", "OFF");  // as the settings popup does
        EXPECT_FALSE(game.Prefs().WritesReachTheFile());
        release();
        flow::ShowResult(game, {GameMode::CLASSIC, GameLevel::NORMAL, 16, 15, 0, 21.5f});
        EXPECT_TRUE(game.Prefs().WritesReachTheFile());
    }
    const std::string printed = ::testing::internal::GetCapturedStderr();
    // The player's lines stand apart from the debug log, on standard error.
    EXPECT_NE(printed.find("onematch: cannot write " + db + " (database is locked)"),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("onematch: can write " + db + " again"), std::string::npos) << printed;
    std::vector<std::string> rows = Rows(db);
    ASSERT_EQ(rows.size(), 6u) << ::testing::PrintToString(rows);
    const std::vector<std::string> prefs = {
        "Classic_Normal_BestTime|1|21.5", "Classic_Normal_Lose|0|3",
        "Classic_Normal_TotalPlayTime|1|21.5", "Classic_Normal_Win|0|6", "SOUND|2|OFF"};
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 5), prefs);
    // The board's row is the signed-in player's (the system's user name): whole seconds.
    const std::string& score = rows[5];
    EXPECT_EQ(score.rfind(GPGSIds::leaderboard_classic_normal + "|", 0), 0u) << score;
    EXPECT_EQ(score.substr(score.rfind('|')), "|21") << score;
}

// A file that another program holds locked when the game starts: a returning player still
// gets their own game (the finished tutorial, their theme, their records) once it can be read,
// with the rollback journal when the lock goes, with the write-ahead log at once.
TEST(StoreFaultsLater, AFileLockedAtTheStartIsReadOnceItCanBe) {
    for (bool bWriteAheadLog : {false, true}) {
        SCOPED_TRACE(bWriteAheadLog ? "write-ahead log" : "rollback journal");
        TempDir dir{"onematch-store"};
        const std::string db = dir.File("onematch.db");
        OurStore(db);
        Exec(db, std::string(bWriteAheadLog ? "PRAGMA journal_mode=WAL;" : "") +
                     "INSERT INTO prefs VALUES ('Tutorial', 2, 'TRUE'), ('CurIcon', 0, 3);");
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
        ::testing::internal::CaptureStderr();
        {
            TestGame game(dir.Path());
            game.Step(2);
            GameManager* gm = GameManager::Instance();
            ASSERT_TRUE(gm);
            EXPECT_EQ(gm->bIsTutor, bWriteAheadLog);
            sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
            game.StepSeconds(PrefStore::kTryAgainSeconds + 0.5);
            EXPECT_TRUE(gm->bIsTutor);
            EXPECT_EQ(gm->gameIcon, static_cast<GameIcon>(3));
            flow::ShowResult(game, {GameMode::CLASSIC, GameLevel::NORMAL, 16, 15, 0, 90.0f});
            EXPECT_EQ(flow::RecordValues(game, "ClassicResult"),
                      (std::vector<std::string>{"6", "3", "90.0", "90.0"}));
        }
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(
            printed.find("cannot read " + db + " yet (database is locked)") != std::string::npos,
            !bWriteAheadLog)
            << printed;
        sqlite3_close(other);
        std::string error;
        auto store = PrefStore::Open(db, &error);
        ASSERT_TRUE(store) << error;
        EXPECT_EQ(store->GetInt("Classic_Normal_Win"), 6);
        EXPECT_EQ(store->GetString("Tutorial"), "TRUE");
    }
}

// A game killed at any moment while the result screen stores its records keeps either all
// of them or none: never a win or a loss without its play time.
TEST(StoreFaultsKill, AGameKilledWhileItsRecordsAreStoredKeepsAllOrNone) {
    struct Outcome {
        int p1, p2;
        int wins, losses;
        float best;
    };
    for (const Outcome& o : {Outcome{16, 15, 6, 3, 90.0f}, Outcome{15, 16, 5, 4, 0.0f}}) {
        bool finished = false;
        for (int kill = 1; !finished && kill < 12 && !HasFailure(); ++kill) {
            SCOPED_TRACE(testing::Message()
                         << "wins " << (o.p1 > o.p2) << ", killed at change " << kill);
            TempDir dir{"onematch-store"};
            OurStore(dir.File("onematch.db"));
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                static int changes;
                changes = kill;
                TestGame game(dir.Path());
                game.Step(2);  // signed in, so a new best is reported to a board as well
                sqlite3_update_hook(
                    game.Prefs().Database(),
                    [](void*, int, const char*, const char*, sqlite3_int64) {
                        if (--changes == 0)
                            raise(SIGKILL);  // as the system kills a game, mid-write
                    },
                    nullptr);
                flow::ShowResult(game,
                                 {GameMode::CLASSIC, GameLevel::NORMAL, o.p1, o.p2, 0, 90.0f});
                _exit(0);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            finished = WIFEXITED(status);
            if (finished)
                ASSERT_EQ(WEXITSTATUS(status), 0);
            else
                ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

            std::string error;
            auto store = PrefStore::Open(dir.File("onematch.db"), &error);
            ASSERT_TRUE(store) << error;
            const int wins = store->GetInt("Classic_Normal_Win");
            const int losses = store->GetInt("Classic_Normal_Lose");
            const float best = store->GetFloat("Classic_Normal_BestTime");
            const float total = store->GetFloat("Classic_Normal_TotalPlayTime");
            const bool none = wins == 5 && losses == 3 && best == 0.0f && total == 0.0f;
            const bool all =
                wins == o.wins && losses == o.losses && best == o.best && total == 90.0f;
            EXPECT_TRUE(finished ? all : (all || none))
                << wins << " wins, " << losses << " losses, best " << best << ", total " << total;
        }
        EXPECT_TRUE(finished || HasFailure()) << "the game end never finished";
    }
}

}  // namespace
}  // namespace om
