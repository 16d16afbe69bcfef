/*
 * Keeps score boards in one SQLite database: it enters scores, reads standings and loads many
 * entries at once. Open readies the file, its tables and the signing key before an object exists.
 * Enter and Stand copy their arguments into a job; EnterNow and StandNow do the work on the
 * worker's thread, and the results go back through the io_context. The connection and the prune
 * counter have no lock here, so once jobs are posted they belong to that thread, and Fill must
 * come before. A board's row count changes in the same transaction as its rows.
 */
#include "server/boards/SqliteBoardStore.h"

#include <sqlite3.h>

#include <chrono>

#include "server/SecureRandom.h"

namespace om::server {

namespace {

// How long a statement waits for another connection's lock on the file before it gives up as busy.
constexpr int kBusyMs = 2000;
// Used tickets past their time go now and then.
constexpr int kEntersPerPrune = 500;

// Runs at every opening, so each statement must do nothing when its table is there. The index
// holds its columns in the order ranks are compared; with player last, equal sort keys still have
// one fixed order.
const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS boards (board TEXT NOT NULL, player TEXT NOT NULL, "
    "name TEXT NOT NULL, sortkey INTEGER NOT NULL, PRIMARY KEY (board, player)) WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS boards_rank ON boards (board, sortkey, player);"
    "CREATE TABLE IF NOT EXISTS used (nonce TEXT PRIMARY KEY NOT NULL, until INTEGER NOT NULL) "
    "WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS meta (name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
    // Players on each board, kept with every new one, so that a standing counts no rows.
    "CREATE TABLE IF NOT EXISTS counts (board TEXT PRIMARY KEY NOT NULL, n INTEGER NOT NULL) "
    "WITHOUT ROWID;";

// One prepared statement, finalised on scope exit.
struct Statement {
    // Stays null when the SQL cannot be prepared; Step and Done then answer false, and finalising
    // null does nothing.
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    // Parameters count from 1, columns from 0. SQLITE_TRANSIENT makes SQLite copy the text, so the
    // caller's string may go before the statement runs.
    Statement& Text(int i, const std::string& v) {
        sqlite3_bind_text(stmt, i, v.c_str(), -1, SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Int(int i, int64_t v) {
        sqlite3_bind_int64(stmt, i, v);
        return *this;
    }
    // True for a row; the end of the rows and an error both give false. Writes use Done, which is
    // true only when the statement ran to its end.
    bool Step() { return stmt && sqlite3_step(stmt) == SQLITE_ROW; }
    bool Done() { return stmt && sqlite3_step(stmt) == SQLITE_DONE; }
    int64_t Column(int i) const { return sqlite3_column_int64(stmt, i); }
    std::string ColumnText(int i) const {
        const unsigned char* t = sqlite3_column_text(stmt, i);
        return t ? reinterpret_cast<const char*>(t) : "";
    }
};

// Wall-clock time, since the times it is compared with are stored in the file and outlast the
// process.
int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Players ahead of this key on the board, and so this one's rank less one.
int64_t Ahead(sqlite3* db, const std::string& board, int64_t key, const std::string& player) {
    // A row value, so that the count walks the index's range and reads no row.
    Statement s(db,
                "SELECT COUNT(*) FROM boards WHERE board = ?1 AND (sortkey, player) < (?2, ?3);");
    // With keys A 10, B 20 and C 20, C has A and B ahead of it: 2, so rank 3. The player's own row
    // is never counted, as the comparison is strict.
    s.Text(1, board).Int(2, key).Text(3, player);
    return s.Step() ? s.Column(0) : 0;
}

}  // namespace

std::unique_ptr<SqliteBoardStore> SqliteBoardStore::Open(boost::asio::io_context& io,
                                                         const std::string& path,
                                                         std::string* error) {
    sqlite3* db = nullptr;
    // Takes the reason as a string of its own, because the text from sqlite3_errmsg belongs to the
    // connection that is closed here.
    auto fail = [&](const std::string& why) -> std::unique_ptr<SqliteBoardStore> {
        if (error)
            *error = path + ": " + why;
        sqlite3_close(db);
        return nullptr;
    };
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        return fail(db ? sqlite3_errmsg(db) : "cannot open");
    sqlite3_busy_timeout(db, kBusyMs);
    {
        // Checked before the journal mode and the tables, which would write to a file that may
        // belong to something else.
        Statement check(db, "PRAGMA quick_check;");
        if (!check.Step() || check.ColumnText(0) != "ok")
            return fail("not a board store, or damaged; it is left as it is");
    }
    char* why = nullptr;
    // Only the second call fills why; when the journal mode is what fails, the general reason is
    // given.
    if (sqlite3_exec(db, "PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, kSchema, nullptr, nullptr, &why) != SQLITE_OK) {
        const std::string reason = why ? why : "cannot make its tables";
        sqlite3_free(why);
        return fail(reason);
    }
    std::string key;
    {
        Statement read(db, "SELECT value FROM meta WHERE name = 'ticket-key';");
        if (read.Step())
            key = read.ColumnText(0);
    }
    // Made once and then read back at later openings, so that tickets signed before a restart
    // still verify. A store in memory gets a new key each run.
    if (key.empty()) {
        key = SecureRandom::Secret();
        // A plain INSERT: if another process stored a key in between, the primary key refuses this
        // one, and the opening fails instead of going on with a second key.
        Statement write(db, "INSERT INTO meta (name, value) VALUES ('ticket-key', ?1);");
        if (!write.Text(1, key).Done())
            return fail(sqlite3_errmsg(db));
    }
    return std::unique_ptr<SqliteBoardStore>(new SqliteBoardStore(io, db, key));
}

// The worker is the last member, so its thread starts when the other fields are already set.
SqliteBoardStore::SqliteBoardStore(boost::asio::io_context& io, sqlite3* database,
                                   std::string signingKey)
    : db(database), key(std::move(signingKey)), worker(std::make_unique<WorkerThread>(io)) {}

SqliteBoardStore::~SqliteBoardStore() {
    // Joins the thread. Jobs still queued are dropped, and their done callbacks are not called.
    worker.reset();
    sqlite3_close(db);
}

void SqliteBoardStore::Enter(const Entry& entry, const std::string& ticketNonce,
                             int64_t keepUsedUntilMs, std::function<void(Entered)> done) {
    worker->Post([this, entry, ticketNonce, keepUsedUntilMs, done = std::move(done)] {
        Entered entered = EnterNow(entry, ticketNonce, keepUsedUntilMs);
        // Holds the callback and the result but not this, so it can still run on the io_context
        // after the store is gone.
        return std::function<void()>([done, entered] { done(entered); });
    });
}

void SqliteBoardStore::Stand(const std::string& board, const std::string& player, int count,
                             std::function<void(std::optional<Standing>)> done) {
    worker->Post([this, board, player, count, done = std::move(done)] {
        std::optional<Standing> standing = StandNow(board, player, count);
        return std::function<void()>([done, standing] { done(standing); });
    });
}

// The ticket's use, the count and the score stand or fall together in one transaction. The verdict
// becomes Entered only after the COMMIT has succeeded.
BoardStore::Entered SqliteBoardStore::EnterNow(const Entry& e, const std::string& nonce,
                                               int64_t untilMs) {
    Entered out;
    // IMMEDIATE takes the write lock at the start, so no other writer can change the old score
    // between its reading and the write below.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK)
        return out;
    auto rollback = [&] {
        sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
        return out;
    };
    {
        Statement used(db, "INSERT INTO used (nonce, until) VALUES (?1, ?2);");
        used.Text(1, nonce).Int(2, untilMs);
        if (!used.Done()) {
            // Read before the rollback, which would replace the connection's last error. A nonce
            // already in the table breaks the primary key; other errors count as Failed.
            const bool bTwice = sqlite3_extended_errcode(db) == SQLITE_CONSTRAINT_PRIMARYKEY;
            rollback();
            out.verdict = bTwice ? Entered::Verdict::Twice : Entered::Verdict::Failed;
            return out;
        }
    }
    std::optional<int64_t> old;
    {
        Statement read(db, "SELECT sortkey FROM boards WHERE board = ?1 AND player = ?2;");
        read.Text(1, e.board).Text(2, e.player);
        if (read.Step())
            old = read.Column(0);
    }
    // Smaller keys are better, and a tie is no new best: after 500, an entry of 450 makes the best
    // 450, while another 500 leaves isBest false.
    out.isBest = !old || e.sortKey < *old;
    out.bestKey = out.isBest ? e.sortKey : *old;
    // Only a player's first entry on a board adds to its count. This relies on old being read
    // before the row is written.
    if (!old) {
        Statement count(db,
                        "INSERT INTO counts (board, n) VALUES (?1, 1) "
                        "ON CONFLICT (board) DO UPDATE SET n = n + 1;");
        if (!count.Text(1, e.board).Done())
            return rollback();
    }
    {
        // The name follows the latest entry even when its score is worse; MIN keeps the better
        // key.
        Statement write(db,
                        "INSERT INTO boards (board, player, name, sortkey) VALUES (?1, ?2, ?3, ?4) "
                        "ON CONFLICT (board, player) DO UPDATE SET name = excluded.name, "
                        "sortkey = MIN(sortkey, excluded.sortkey);");
        write.Text(1, e.board).Text(2, e.player).Text(3, e.name).Int(4, e.sortKey);
        if (!write.Done())
            return rollback();
    }
    out.rank = Ahead(db, e.board, out.bestKey, e.player) + 1;
    // Counted in memory, so it starts from 0 at each opening. The deletion's result is ignored:
    // rows left behind go at a later prune.
    if (++entersSincePrune >= kEntersPerPrune) {
        entersSincePrune = 0;
        Statement prune(db, "DELETE FROM used WHERE until < ?1;");
        prune.Int(1, NowMs()).Done();
    }
    // A failed COMMIT can leave the transaction open, and the next BEGIN would then be refused,
    // hence the rollback.
    if (sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK)
        return rollback();
    out.verdict = Entered::Verdict::Entered;
    return out;
}

std::optional<BoardStore::Standing> SqliteBoardStore::StandNow(const std::string& board,
                                                               const std::string& player,
                                                               int count) {
    Standing s;
    {
        Statement n(db, "SELECT n FROM counts WHERE board = ?1;");
        // Tells a failing query from a board without entries, which has no row and gives a count
        // of 0.
        if (!n.stmt)
            return std::nullopt;
        s.count = n.Text(1, board).Step() ? n.Column(0) : 0;
    }
    {
        // Sorted as Ahead compares, so a line's place in this list agrees with the rank worked out
        // below.
        Statement top(db,
                      "SELECT name, sortkey FROM boards WHERE board = ?1 "
                      "ORDER BY sortkey, player LIMIT ?2;");
        top.Text(1, board).Int(2, count);
        while (top.Step())
            s.top.push_back(
                Line{static_cast<int64_t>(s.top.size()) + 1, top.ColumnText(0), top.Column(1)});
    }
    {
        Statement mine(db, "SELECT sortkey FROM boards WHERE board = ?1 AND player = ?2;");
        mine.Text(1, board).Text(2, player);
        // A player with no entry here leaves sortKey and rank at their defaults.
        if (mine.Step()) {
            s.sortKey = mine.Column(0);
            s.rank = Ahead(db, board, s.sortKey, player) + 1;
        }
    }
    return s;
}

bool SqliteBoardStore::Fill(const std::vector<Entry>& entries) {
    if (sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    // Unlike EnterNow, the last entry for a board and player wins, even with a worse key.
    Statement write(db,
                    "INSERT OR REPLACE INTO boards (board, player, name, sortkey) "
                    "VALUES (?1, ?2, ?3, ?4);");
    for (const Entry& e : entries) {
        // A statement that has run takes no new values until it is reset; on the first round this
        // does nothing.
        sqlite3_reset(write.stmt);
        write.Text(1, e.board).Text(2, e.player).Text(3, e.name).Int(4, e.sortKey);
        if (!write.Done()) {
            sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
            return false;
        }
    }
    // Counts come from the finished rows, so a player given twice in entries counts once.
    return sqlite3_exec(db,
                        "INSERT OR REPLACE INTO counts (board, n) "
                        "SELECT board, COUNT(*) FROM boards GROUP BY board;"
                        "COMMIT;",
                        nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace om::server
