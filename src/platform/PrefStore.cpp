/*
 * Stores typed values by key in an SQLite table. Each row carries the kind of its value, and a
 * getter gives zero or an empty string when the key is missing or was written as another kind.
 * Open returns a store only once the tables exist and can be read, and the destructor closes the
 * connection.
 */
#include "platform/PrefStore.h"

#include <sqlite3.h>

namespace om {

namespace {
// These numbers are saved in the kind column, so changing one would make rows already on disk
// unreadable under their old type.
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

// One prepared statement, finalised on scope exit.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    // A failed prepare leaves stmt null, which users of this type test before binding; finalising
    // null does nothing.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
};
}  // namespace

std::unique_ptr<PrefStore> PrefStore::Open(const std::string& path, std::string* error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite normally gives a handle even when opening fails, and the message belongs to it,
        // so it is copied before the close.
        if (error)
            *error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    // Waits up to two seconds for another connection's lock before a call fails as busy.
    sqlite3_busy_timeout(db, 2000);
    char* msg = nullptr;
    const char* schema =
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
        "value);"
        "CREATE TABLE IF NOT EXISTS scores (board TEXT NOT NULL, player TEXT NOT NULL, "
        "score INTEGER NOT NULL, PRIMARY KEY (board, player));";
    // The count reads the table itself, so an unreadable one fails here and not in a later getter.
    if (sqlite3_exec(db, schema, nullptr, nullptr, &msg) != SQLITE_OK ||
        sqlite3_exec(db, "SELECT count(*) FROM prefs;", nullptr, nullptr, &msg) != SQLITE_OK) {
        if (error)
            *error = msg ? msg : sqlite3_errmsg(db);
        sqlite3_free(msg);
        sqlite3_close(db);
        return nullptr;
    }
    return std::unique_ptr<PrefStore>(new PrefStore(db));
}

PrefStore::~PrefStore() {
    sqlite3_close(db);
}

namespace {
// Binds the key, steps, and leaves the row for the caller when its kind matches.
bool ReadRow(sqlite3* db, const std::string& key, int kind, Statement& s) {
    (void)db;
    if (!s.stmt)
        return false;
    sqlite3_bind_text(s.stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    return sqlite3_step(s.stmt) == SQLITE_ROW && sqlite3_column_int(s.stmt, 0) == kind;
}
constexpr const char* kSelect = "SELECT kind, value FROM prefs WHERE key = ?1;";
}  // namespace

int PrefStore::GetInt(const std::string& key) const {
    Statement s(db, kSelect);
    return ReadRow(db, key, kInt, s) ? sqlite3_column_int(s.stmt, 1) : 0;
}

float PrefStore::GetFloat(const std::string& key) const {
    Statement s(db, kSelect);
    return ReadRow(db, key, kFloat, s) ? static_cast<float>(sqlite3_column_double(s.stmt, 1))
                                       : 0.0f;
}

std::string PrefStore::GetString(const std::string& key) const {
    Statement s(db, kSelect);
    if (!ReadRow(db, key, kString, s))
        return {};
    const unsigned char* text = sqlite3_column_text(s.stmt, 1);
    // The text belongs to the statement, so it is copied into the result before the statement is
    // finalised.
    return text ? reinterpret_cast<const char*>(text) : std::string();
}

bool PrefStore::HasKey(const std::string& key) const {
    // The kind is not looked at: a key saved as a string exists here although GetInt gives 0 for
    // it.
    Statement s(db, "SELECT 1 FROM prefs WHERE key = ?1;");
    if (!s.stmt)
        return false;
    sqlite3_bind_text(s.stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    return sqlite3_step(s.stmt) == SQLITE_ROW;
}

void PrefStore::Write(const std::string& key, int type, const void* value) {
    // A key has one row, so a new value also replaces one of another kind: after SetInt and then
    // SetString on the same key, GetInt gives 0.
    Statement s(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3);");
    if (!s.stmt)
        return;
    sqlite3_bind_text(s.stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(s.stmt, 2, type);
    // The type decides how the pointer is read, so it must point to an int, a float or, for
    // everything else, a std::string.
    switch (type) {
        case kInt:
            sqlite3_bind_int(s.stmt, 3, *static_cast<const int*>(value));
            break;
        case kFloat:
            sqlite3_bind_double(s.stmt, 3, *static_cast<const float*>(value));
            break;
        default:
            sqlite3_bind_text(s.stmt, 3, static_cast<const std::string*>(value)->c_str(), -1,
                              SQLITE_TRANSIENT);
    }
    sqlite3_step(s.stmt);
}

void PrefStore::SetInt(const std::string& key, int value) {
    Write(key, kInt, &value);
}
void PrefStore::SetFloat(const std::string& key, float value) {
    Write(key, kFloat, &value);
}
void PrefStore::SetString(const std::string& key, const std::string& value) {
    Write(key, kString, &value);
}

}  // namespace om
