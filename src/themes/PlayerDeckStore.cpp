/*
 * Keeps decks and their symbols in two SQLite tables behind one connection, which the store object
 * owns and closes. Open checks the contents of the file with Foreign and Damage before it creates
 * tables or hands out a store. Single-statement work goes through Statement, which finalizes
 * itself, while scripts and transaction ends go through Run, which rolls back what a failure
 * leaves open. Methods that change data report failure by their result and an optional reason; the
 * reading methods give an empty result instead.
 */
#include "themes/PlayerDeckStore.h"

#include <sqlite3.h>

#include <set>

namespace om {

namespace {

// A lock held by another process is waited on this long per statement.
constexpr int kBusyTimeoutMs = 150;

// NOCASE on the unique name means Cats and cats cannot both be stored, and makes Named match
// either. The index on (deck, id) serves the reads that pick one deck and sort by id.
const char* const kCreate =
    "CREATE TABLE decks (id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "name TEXT NOT NULL UNIQUE COLLATE NOCASE);"
    "CREATE TABLE symbols (id INTEGER PRIMARY KEY AUTOINCREMENT, deck INTEGER NOT NULL, "
    "kind INTEGER NOT NULL, label TEXT NOT NULL, picture BLOB);"
    "CREATE INDEX symbols_of_deck ON symbols (deck, id);";

// What the file may hold, by type and name; ids are never used twice (AUTOINCREMENT keeps
// them in sqlite_sequence), so a theme stored under "CurIcon" never names another deck.
const std::set<std::string> kOurs = {"table decks", "table symbols", "table sqlite_sequence",
                                     "index sqlite_autoindex_decks_1", "index symbols_of_deck"};

// Owns one prepared statement for a scope. If preparing fails, stmt stays null: finalizing null
// does nothing, but callers test stmt before they step. Parameters count from 1 and result columns
// from 0.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    void Text(int i, const std::string& s) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the string may go away before the step.
        sqlite3_bind_text(stmt, i, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    std::string Column(int i) const {
        const unsigned char* t = sqlite3_column_text(stmt, i);
        // The pointer from SQLite lasts only until the next step or finalize, hence the copy; a
        // NULL column reads as an empty string.
        return t ? reinterpret_cast<const char*>(t) : std::string();
    }
};

// Empty when the database holds this store's tables or nothing; sets fresh for nothing.
std::string Foreign(sqlite3* db, bool* fresh) {
    // Reading the schema is also the first real look at the file: opening alone does not show that
    // it is a database, so one of another format fails here with SQLite's message.
    Statement s(db, "SELECT type, name FROM sqlite_master;");
    if (!s.stmt)
        return sqlite3_errmsg(db);
    std::set<std::string> found;
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        const std::string entry = s.Column(0) + " " + s.Column(1);
        if (!kOurs.count(entry))
            return "not this game's deck store: unexpected " + entry;
        found.insert(entry);
    }
    if (rc != SQLITE_DONE)
        return sqlite3_errmsg(db);
    *fresh = found.empty();
    // A database with some of the allowed entries but not both tables is refused rather than
    // completed. A missing symbols_of_deck index is let through.
    if (!found.empty() && (!found.count("table decks") || !found.count("table symbols")))
        return "not this game's deck store: tables are missing";
    return {};
}

// Gives an empty string for a sound file. quick_check answers with the single row "ok" then, and
// otherwise with rows of problems, of which the first line of the first row is kept.
std::string Damage(sqlite3* db) {
    Statement s(db, "PRAGMA quick_check;");
    if (!s.stmt || sqlite3_step(s.stmt) != SQLITE_ROW)
        return sqlite3_errmsg(db);
    const std::string report = s.Column(0);
    return report == "ok" ? std::string() : "damaged: " + report.substr(0, report.find('\n'));
}

bool Fail(std::string* why, const std::string& reason) {
    if (why)
        *why = reason;
    return false;
}

}  // namespace

std::unique_ptr<PlayerDeckStore> PlayerDeckStore::Open(const std::string& path, std::string* why) {
    sqlite3* db = nullptr;
    auto fail = [&](const std::string& reason) -> std::unique_ptr<PlayerDeckStore> {
        if (why)
            *why = reason;
        // SQLite can hand back a connection even when opening fails, so it is closed here too;
        // closing null does nothing. The reason is already a std::string, so it outlives the
        // connection's own message buffer.
        sqlite3_close(db);
        return nullptr;
    };
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        return fail(db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Nothing is written before the file has shown that it is ours and sound.
    bool fresh = false;
    std::string problem = Foreign(db, &fresh);
    if (problem.empty())
        problem = Damage(db);
    if (!problem.empty())
        return fail(problem);
    std::unique_ptr<PlayerDeckStore> store(new PlayerDeckStore(db));
    if (fresh &&
        !store->Run((std::string("BEGIN IMMEDIATE;") + kCreate + "COMMIT;").c_str(), &problem)) {
        // The store owns the connection by now and closes it on reset. Clearing db keeps fail from
        // closing it a second time.
        store.reset();
        db = nullptr;
        return fail(problem);
    }
    return store;
}

PlayerDeckStore::~PlayerDeckStore() {
    sqlite3_close(db);
}

std::string PlayerDeckStore::Error() const {
    return sqlite3_errmsg(db);
}

// Runs one or more statements, stopping at the first that fails. A script that fails between BEGIN
// and COMMIT, or at COMMIT itself, can leave the transaction open, which autocommit being off
// reveals; it is rolled back so that the next BEGIN works. The reason is copied before that, as
// the rollback replaces the connection's error.
bool PlayerDeckStore::Run(const char* sql, std::string* why) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    const std::string reason = message ? message : Error();
    sqlite3_free(message);
    if (!sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
    return Fail(why, reason);
}

std::vector<PlayerDeckStore::DeckInfo> PlayerDeckStore::List() const {
    // The LEFT JOIN keeps decks without symbols: COUNT(s.id) skips their NULL and gives 0, and
    // COALESCE turns the NULL sum into 0. The comparison s.kind = 0 is 1 for a picture, so 3
    // pictures and 2 words give 5 symbols and 3 pictures.
    Statement s(db,
                "SELECT d.id, d.name, COUNT(s.id), COALESCE(SUM(s.kind = 0), 0) FROM decks d "
                "LEFT JOIN symbols s ON s.deck = d.id GROUP BY d.id ORDER BY d.id;");
    std::vector<DeckInfo> decks;
    while (s.stmt && sqlite3_step(s.stmt) == SQLITE_ROW) {
        decks.push_back({sqlite3_column_int(s.stmt, 0), s.Column(1), sqlite3_column_int(s.stmt, 2),
                         sqlite3_column_int(s.stmt, 3)});
    }
    return decks;
}

std::optional<PlayerDeckStore::DeckInfo> PlayerDeckStore::Find(int id) const {
    for (const DeckInfo& deck : List()) {
        if (deck.id == id)
            return deck;
    }
    return std::nullopt;
}

std::optional<PlayerDeckStore::DeckInfo> PlayerDeckStore::Named(const std::string& name) const {
    // The comparison takes the column's NOCASE collation, so it finds just what the UNIQUE rule
    // would refuse.
    Statement s(db, "SELECT id FROM decks WHERE name = ?1;");
    s.Text(1, name);
    if (s.stmt && sqlite3_step(s.stmt) == SQLITE_ROW)
        return Find(sqlite3_column_int(s.stmt, 0));
    return std::nullopt;
}

int PlayerDeckStore::Create(const std::string& name, std::string* why) {
    Statement s(db, "INSERT INTO decks (name) VALUES (?1);");
    s.Text(1, name);
    if (!s.stmt || sqlite3_step(s.stmt) != SQLITE_DONE) {
        // The extended code tells a taken name from other failures, such as a lock or a full disk,
        // which keep SQLite's own message.
        Fail(why, sqlite3_extended_errcode(db) == SQLITE_CONSTRAINT_UNIQUE
                      ? "a deck is already called " + name
                      : Error());
        return 0;
    }
    return static_cast<int>(sqlite3_last_insert_rowid(db));
}

bool PlayerDeckStore::Rename(int id, const std::string& name, std::string* why) {
    Statement s(db, "UPDATE decks SET name = ?1 WHERE id = ?2;");
    s.Text(1, name);
    sqlite3_bind_int(s.stmt, 2, id);
    if (!s.stmt || sqlite3_step(s.stmt) != SQLITE_DONE) {
        return Fail(why, sqlite3_extended_errcode(db) == SQLITE_CONSTRAINT_UNIQUE
                             ? "a deck is already called " + name
                             : Error());
    }
    // An UPDATE that matches no row still succeeds in SQLite, so the change count is what shows an
    // unknown id. Giving a deck the name it already has counts as one change.
    return sqlite3_changes(db) == 1 || Fail(why, "no such deck");
}

bool PlayerDeckStore::Delete(int id, std::string* why) {
    const std::string n = std::to_string(id);
    // The tables declare no foreign key, so the symbols must be deleted explicitly, in the same
    // transaction as their deck. An unknown id deletes nothing and still returns true.
    return Run(("BEGIN IMMEDIATE; DELETE FROM symbols WHERE deck = " + n +
                "; DELETE FROM decks WHERE id = " + n + "; COMMIT;")
                   .c_str(),
               why);
}

bool PlayerDeckStore::Add(int id, const std::vector<PlayerSymbol>& symbols, std::string* why) {
    if (!Find(id))
        return Fail(why, "no such deck");
    // IMMEDIATE takes the write lock at once, so a busy database fails here, before any insert.
    if (!Run("BEGIN IMMEDIATE;", why))
        return false;
    {
        Statement s(db,
                    "INSERT INTO symbols (deck, kind, label, picture) VALUES (?1, ?2, ?3, ?4);");
        for (const PlayerSymbol& symbol : symbols) {
            // A stepped statement takes no new bindings until it is reset. The symbol's own id is
            // not bound: AUTOINCREMENT gives a higher one each time, which is what makes ordering
            // by id the order of adding.
            sqlite3_reset(s.stmt);
            sqlite3_bind_int(s.stmt, 1, id);
            // The enum's number goes into the file, and reads take 0 for a picture, so renumbering
            // Kind would change the meaning of stored decks.
            sqlite3_bind_int(s.stmt, 2, static_cast<int>(symbol.kind));
            s.Text(3, symbol.label);
            if (symbol.png.empty()) {
                sqlite3_bind_null(s.stmt, 4);
            } else {
                sqlite3_bind_blob(s.stmt, 4, symbol.png.data(), static_cast<int>(symbol.png.size()),
                                  SQLITE_TRANSIENT);
            }
            if (!s.stmt || sqlite3_step(s.stmt) != SQLITE_DONE) {
                // The reason is taken before ROLLBACK, which would overwrite it.
                const std::string reason = Error();
                sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
                return Fail(why, reason);
            }
        }
    }
    return Run("COMMIT;", why);
}

bool PlayerDeckStore::Remove(int id, int64_t symbolId, std::string* why) {
    // Matching the deck as well keeps a symbol id from another deck from being removed; that case
    // ends as "no such symbol".
    Statement s(db, "DELETE FROM symbols WHERE deck = ?1 AND id = ?2;");
    sqlite3_bind_int(s.stmt, 1, id);
    sqlite3_bind_int64(s.stmt, 2, symbolId);
    if (!s.stmt || sqlite3_step(s.stmt) != SQLITE_DONE)
        return Fail(why, Error());
    return sqlite3_changes(db) == 1 || Fail(why, "no such symbol");
}

std::vector<uint8_t> PlayerDeckStore::PictureOf(int64_t symbolId) const {
    Statement s(db, "SELECT picture FROM symbols WHERE id = ?1 AND kind = 0;");
    sqlite3_bind_int64(s.stmt, 1, symbolId);
    std::vector<uint8_t> png;
    if (s.stmt && sqlite3_step(s.stmt) == SQLITE_ROW) {
        const auto* blob = static_cast<const uint8_t*>(sqlite3_column_blob(s.stmt, 0));
        // The blob belongs to the statement, so it is copied before s is finalized. A NULL picture
        // has zero bytes and gives an empty vector.
        png.assign(blob, blob + sqlite3_column_bytes(s.stmt, 0));
    }
    return png;
}

std::vector<PlayerSymbol> PlayerDeckStore::Symbols(int id, bool bWithPictures) const {
    // Without pictures the query has just three columns, so column 3 may be read only under
    // bWithPictures.
    Statement s(db,
                bWithPictures
                    ? "SELECT id, kind, label, picture FROM symbols WHERE deck = ?1 ORDER BY id;"
                    : "SELECT id, kind, label FROM symbols WHERE deck = ?1 ORDER BY id;");
    sqlite3_bind_int(s.stmt, 1, id);
    std::vector<PlayerSymbol> out;
    while (s.stmt && sqlite3_step(s.stmt) == SQLITE_ROW) {
        PlayerSymbol symbol;
        symbol.id = sqlite3_column_int64(s.stmt, 0);
        symbol.kind = sqlite3_column_int(s.stmt, 1) == 0 ? PlayerSymbol::Kind::Picture
                                                         : PlayerSymbol::Kind::Word;
        symbol.label = s.Column(2);
        if (bWithPictures) {
            const auto* blob = static_cast<const uint8_t*>(sqlite3_column_blob(s.stmt, 3));
            symbol.png.assign(blob, blob + sqlite3_column_bytes(s.stmt, 3));
        }
        out.push_back(std::move(symbol));
    }
    return out;
}

}  // namespace om
