#include "platform/store/PrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <vector>

#include "platform/scene/Log.h"

namespace om {

namespace {
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

// A lock held by another process is waited on this long per statement, then the write
// counts as failed and the run goes on from memory. A try in a frame's Tick waits not at all.
constexpr int kBusyTimeoutMs = 150;

// One prepared statement, finalised on scope exit.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
};

struct SchemaEntry {
    const char* type;
    const char* name;
    const char* sql;  // nullptr for the index behind a key
};

// Everything the store may hold. A store made before the local boards lacks "scores",
// which is then added.
const SchemaEntry kSchema[] = {
    {"table", "prefs",
     "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"},
    {"index", "sqlite_autoindex_prefs_1", nullptr},
    {"table", "scores",
     "CREATE TABLE scores (board TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL, "
     "PRIMARY KEY (board, player))"},
    {"index", "sqlite_autoindex_scores_1", nullptr},
};

bool IsLock(int rc) {
    rc &= 0xff;
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

// Lower case, and one space only where two words would otherwise join, so that a table
// made by hand with other spacing still counts as ours.
std::string Normalised(const std::string& sql) {
    std::string out;
    bool space = false;
    for (char c : sql) {
        unsigned char u = static_cast<unsigned char>(c);
        if (std::isspace(u)) {
            space = true;
            continue;
        }
        if (space && !out.empty() && (std::isalnum(u) || c == '_') &&
            (std::isalnum(static_cast<unsigned char>(out.back())) || out.back() == '_'))
            out += ' ';
        space = false;
        out += static_cast<char>(std::tolower(u));
    }
    while (!out.empty() && out.back() == ';')
        out.pop_back();
    return out;
}

std::string Column(sqlite3_stmt* stmt, int i) {
    const unsigned char* text = sqlite3_column_text(stmt, i);
    return text ? reinterpret_cast<const char*>(text) : std::string();
}

// What a failed statement says, and whether another program's lock was in the way.
std::string Failure(sqlite3* db, int rc, bool* bLocked) {
    if (IsLock(rc))
        *bLocked = true;
    return sqlite3_errmsg(db);
}

// Empty when everything the database holds is this store's, with exactly its shape, else
// what is not. Sets missing to the statements that make the tables it lacks, and fresh
// when it holds nothing yet.
std::string SchemaMismatch(sqlite3* db, std::string* missing, bool* fresh, bool* bLocked) {
    Statement s(db, "SELECT type, name, sql FROM sqlite_master;");
    if (!s.stmt)
        return Failure(db, sqlite3_errcode(db), bLocked);
    std::vector<std::string> found;
    std::string why;
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        // SQLite's names ignore case.
        const std::string type = Column(s.stmt, 0), name = Normalised(Column(s.stmt, 1));
        const bool hasSql = sqlite3_column_type(s.stmt, 2) != SQLITE_NULL;
        const SchemaEntry* want = nullptr;
        for (const SchemaEntry& e : kSchema) {
            if (name == e.name)
                want = &e;
        }
        if (why.empty() && (!want || type != want->type || hasSql != (want->sql != nullptr) ||
                            (want->sql && Normalised(Column(s.stmt, 2)) != Normalised(want->sql))))
            why = "not this game's store: unexpected " + type + " " + name;
        found.push_back(name);
    }
    if (rc != SQLITE_DONE)
        return Failure(db, rc, bLocked);
    if (!why.empty())
        return why;
    *fresh = found.empty();
    auto has = [&](const char* name) {
        for (const std::string& f : found) {
            if (f == name)
                return true;
        }
        return false;
    };
    // Something else that merely lacks our tables is not ours either.
    if (!found.empty() && !has("prefs"))
        return "not this game's store: no table prefs";
    for (const SchemaEntry& e : kSchema) {
        if (e.sql && !has(e.name))
            *missing += std::string(e.sql) + ";";
    }
    return {};
}

// Empty when SQLite finds the file sound, else its first complaint. The full check, not the
// quick one: only it compares each index with its table, and a damaged key index would
// let a write add a second row for a key. The file is a few pages, so it costs little.
std::string IntegrityProblem(sqlite3* db, bool* bLocked) {
    Statement s(db, "PRAGMA integrity_check;");
    if (!s.stmt)
        return Failure(db, sqlite3_errcode(db), bLocked);
    int rc = sqlite3_step(s.stmt);
    if (rc != SQLITE_ROW)
        return Failure(db, rc, bLocked);
    const std::string report = Column(s.stmt, 0);
    if (report == "ok")
        return {};
    // The report may run over several lines under a heading; its first finding is enough.
    std::string first;
    for (size_t at = 0; at < report.size() && first.empty();) {
        size_t end = report.find('\n', at);
        if (end == std::string::npos)
            end = report.size();
        std::string line = report.substr(at, end - at);
        if (!line.empty() && line.rfind("***", 0) != 0)
            first = line;
        at = end + 1;
    }
    return "damaged: " + (first.empty() ? std::string("integrity check failed") : first);
}

// The store keeps the secret the game server issued for online play, so its file is readable
// by its owner alone: a new one is made so, and one of ours that others could read is closed
// to them (SQLite gives its journal and WAL files the database's own mode).
bool IsFile(const std::string& path) {
    return !path.empty() && path != ":memory:" && path.rfind("file:", 0) != 0;
}

void MakeOwnersOnly(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0)
        ::close(fd);
}

void KeepToOwner(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && (st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        ::chmod(path.c_str(), st.st_mode & S_IRWXU);
}

}  // namespace

std::unique_ptr<PrefStore> PrefStore::Open(const std::string& path, std::string* error) {
    return Open(path, error, Options{});
}

std::unique_ptr<PrefStore> PrefStore::Open(const std::string& path, std::string* error,
                                           const Options& options) {
    sqlite3* db = nullptr;
    if (IsFile(path))
        MakeOwnersOnly(path);
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        if (error)
            *error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    std::unique_ptr<PrefStore> store(new PrefStore(db, path, options));
    bool bLocked = false;
    const std::string why = store->ReadFile(&bLocked);
    if (why.empty()) {
        if (IsFile(path))
            KeepToOwner(path);
        return store;
    }
    if (error)
        *error = why;
    if (!bLocked)
        return nullptr;  // closes the database, which was only read
    store->state = State::Waiting;
    return store;
}

PrefStore::~PrefStore() {
    sqlite3_close(db);
}

std::string PrefStore::ReadFile(bool* bLocked) {
    // Nothing is written before the file has shown that it is ours and sound; what it holds
    // is read in one transaction, so the check and the values are of the same moment.
    std::string missing;
    bool fresh = false;
    std::map<std::string, Value> read;
    std::map<std::pair<std::string, std::string>, int64_t> readScores;
    int rc = sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
    std::string why =
        rc == SQLITE_OK ? SchemaMismatch(db, &missing, &fresh, bLocked) : Failure(db, rc, bLocked);
    if (why.empty())
        why = IntegrityProblem(db, bLocked);
    if (why.empty() && !fresh) {
        Statement s(db, "SELECT key, kind, value FROM prefs;");
        rc = s.stmt ? SQLITE_OK : sqlite3_errcode(db);
        while (s.stmt && (rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
            Value v;
            v.kind = sqlite3_column_int(s.stmt, 1);
            v.i = sqlite3_column_int(s.stmt, 2);
            v.f = sqlite3_column_double(s.stmt, 2);
            v.s = Column(s.stmt, 2);
            read[Column(s.stmt, 0)] = std::move(v);
        }
        if (rc != SQLITE_DONE)
            why = Failure(db, rc, bLocked);
    }
    if (why.empty() && !fresh && missing.find("scores") == std::string::npos) {
        Statement s(db, "SELECT board, player, score FROM scores;");
        rc = s.stmt ? SQLITE_OK : sqlite3_errcode(db);
        while (s.stmt && (rc = sqlite3_step(s.stmt)) == SQLITE_ROW)
            readScores[{Column(s.stmt, 0), Column(s.stmt, 1)}] = sqlite3_column_int64(s.stmt, 2);
        if (rc != SQLITE_DONE)
            why = Failure(db, rc, bLocked);
    }
    if (!sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
    if (!why.empty())
        return why;

    // The file's values are the player's: they replace whatever this run held meanwhile.
    values = std::move(read);
    scores = std::move(readScores);
    unsaved.clear();
    unsavedScores.clear();
    state = State::File;
    if (options.bWriteAheadLog && path != ":memory:") {
        // Kept in the file from now on. A lock in the way leaves the rollback journal, and the
        // next start tries again.
        sqlite3_exec(db, "PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr);
    }
    // A file that cannot take the missing tables still gives this run its values.
    if (!missing.empty())
        missingTables = missing;
    Flush(true);
    return {};
}

void PrefStore::TryToRead(int waitMillis) {
    lastTry = clock;
    sqlite3_busy_timeout(db, waitMillis);
    bool bLocked = false;
    const std::string why = ReadFile(&bLocked);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (why.empty()) {
        Notice("read " + path +
               " after all; from here on this run stores its settings and "
               "records there");
    } else if (bLocked) {
        return;  // still locked: said once already, at the open
    } else {
        state = State::Memory;
        Notice("cannot read " + path + " (" + why +
               "); this run keeps its settings in memory and leaves the file untouched");
    }
    std::vector<std::function<void()>> ready;
    ready.swap(whenRead);
    for (const auto& fn : ready)
        fn();
}

void PrefStore::WhenRead(std::function<void()> fn) {
    if (Read())
        fn();
    else
        whenRead.push_back(std::move(fn));
}

void PrefStore::Tick(double seconds) {
    clock = seconds;
    if (batchDepth > 0 || clock - lastTry < kTryAgainSeconds)
        return;
    if (state == State::Waiting) {
        TryToRead(0);
    } else if (bWriteFailed) {
        sqlite3_busy_timeout(db, 0);
        Flush(false);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
    }
}

const PrefStore::Value* PrefStore::Find(const std::string& key, int kind) const {
    auto it = values.find(key);
    return it != values.end() && it->second.kind == kind ? &it->second : nullptr;
}

int PrefStore::GetInt(const std::string& key) const {
    const Value* v = Find(key, kInt);
    return v ? v->i : 0;
}

float PrefStore::GetFloat(const std::string& key) const {
    const Value* v = Find(key, kFloat);
    return v ? static_cast<float>(v->f) : 0.0f;
}

std::string PrefStore::GetString(const std::string& key) const {
    const Value* v = Find(key, kString);
    return v ? v->s : std::string();
}

bool PrefStore::HasKey(const std::string& key) const {
    return values.count(key) > 0;
}

void PrefStore::WriteFailed(const std::string& why) {
    lastTry = clock;
    if (bWriteFailed)
        return;
    bWriteFailed = true;
    Notice("cannot write " + path + " (" + why +
           "); this run keeps its settings and records in memory and tries again");
}

bool PrefStore::Execute(const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool PrefStore::WriteRow(const std::string& key) {
    auto it = values.find(key);
    if (it == values.end()) {
        // A removed key leaves the file too.
        Statement gone(db, "DELETE FROM prefs WHERE key = ?1;");
        if (!gone.stmt)
            return false;
        sqlite3_bind_text(gone.stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        return sqlite3_step(gone.stmt) == SQLITE_DONE;
    }
    const Value& value = it->second;
    Statement s(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3);");
    if (!s.stmt)
        return false;
    sqlite3_bind_text(s.stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(s.stmt, 2, value.kind);
    switch (value.kind) {
        case kInt:
            sqlite3_bind_int(s.stmt, 3, value.i);
            break;
        case kFloat:
            sqlite3_bind_double(s.stmt, 3, value.f);
            break;
        default:
            sqlite3_bind_text(s.stmt, 3, value.s.c_str(), -1, SQLITE_TRANSIENT);
    }
    return sqlite3_step(s.stmt) == SQLITE_DONE;
}

bool PrefStore::WriteScoreRow(const std::pair<std::string, std::string>& entry) {
    Statement s(db, "INSERT OR REPLACE INTO scores (board, player, score) VALUES (?1, ?2, ?3);");
    if (!s.stmt)
        return false;
    sqlite3_bind_text(s.stmt, 1, entry.first.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(s.stmt, 2, entry.second.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(s.stmt, 3, scores[entry]);
    return sqlite3_step(s.stmt) == SQLITE_DONE;
}

bool PrefStore::Begin() {
    // IMMEDIATE takes the write lock at once, so a lock held elsewhere fails here, before
    // any of the writes, and the wait is paid once. What is still unsaved goes first.
    bool ok =
        Execute("BEGIN IMMEDIATE;") && (missingTables.empty() || Execute(missingTables.c_str()));
    for (auto key = unsaved.begin(); ok && key != unsaved.end(); ++key)
        ok = WriteRow(*key);
    for (auto entry = unsavedScores.begin(); ok && entry != unsavedScores.end(); ++entry)
        ok = WriteScoreRow(*entry);
    bInTransaction = ok;
    if (!ok)
        Abort();
    return ok;
}

bool PrefStore::Commit() {
    bInTransaction = false;
    if (!Execute("COMMIT;")) {
        Abort();
        return false;
    }
    unsaved.clear();
    unsavedScores.clear();
    missingTables.clear();
    if (bWriteFailed) {
        bWriteFailed = false;
        Notice("can write " + path + " again; what this run kept in memory is stored there now");
    }
    return true;
}

void PrefStore::Abort() {
    const std::string why = sqlite3_errmsg(db);
    bInTransaction = false;
    if (!sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
    WriteFailed(why);
}

void PrefStore::Flush(bool bNow) {
    if (state != State::File || batchDepth > 0)
        return;
    if (unsaved.empty() && unsavedScores.empty() && missingTables.empty())
        return;
    if (bWriteFailed && !bNow && clock - lastTry < kTryAgainSeconds)
        return;
    if (Begin())
        Commit();
}

void PrefStore::Write(const std::string& key, const Value& value) {
    values[key] = value;
    if (state != State::File)
        return;
    unsaved.insert(key);
    if (!bInTransaction)
        Flush(false);
    else if (!WriteRow(key))
        Abort();
}

void PrefStore::SetInt(const std::string& key, int value) {
    Value v;
    v.kind = kInt;
    v.i = value;
    Write(key, v);
}
void PrefStore::SetFloat(const std::string& key, float value) {
    Value v;
    v.kind = kFloat;
    v.f = value;
    Write(key, v);
}
void PrefStore::SetString(const std::string& key, const std::string& value) {
    Value v;
    v.kind = kString;
    v.s = value;
    Write(key, v);
}

void PrefStore::Remove(const std::string& key) {
    if (values.erase(key) == 0 || state != State::File)
        return;
    unsaved.insert(key);
    if (!bInTransaction)
        Flush(false);
    else if (!WriteRow(key))
        Abort();
}

void PrefStore::SetScore(const std::string& board, const std::string& player, int64_t score) {
    scores[{board, player}] = score;
    if (state != State::File)
        return;
    unsavedScores.insert({board, player});
    if (!bInTransaction)
        Flush(false);
    else if (!WriteScoreRow({board, player}))
        Abort();
}

std::vector<PrefStore::Score> PrefStore::Scores(const std::string& board) const {
    std::vector<Score> out;
    for (auto it = scores.lower_bound({board, std::string()});
         it != scores.end() && it->first.first == board; ++it)
        out.push_back(Score{it->first.second, it->second});
    return out;
}

std::vector<PrefStore::BoardScore> PrefStore::AllScores() const {
    std::vector<BoardScore> out;
    for (const auto& [entry, score] : scores)
        out.push_back(BoardScore{entry.first, entry.second, score});
    return out;
}

std::vector<PrefStore::StoredValue> PrefStore::AllValues() const {
    std::vector<StoredValue> out;
    for (const auto& [key, v] : values) {
        StoredValue sv;
        sv.key = key;
        sv.type = v.kind == kInt     ? StoredValue::Type::Int
                  : v.kind == kFloat ? StoredValue::Type::Float
                                     : StoredValue::Type::String;
        sv.i = v.i;
        sv.f = static_cast<float>(v.f);
        sv.s = v.s;
        out.push_back(std::move(sv));
    }
    return out;
}

void PrefStore::SetValue(const StoredValue& value) {
    switch (value.type) {
        case StoredValue::Type::Int:
            SetInt(value.key, value.i);
            break;
        case StoredValue::Type::Float:
            SetFloat(value.key, value.f);
            break;
        case StoredValue::Type::String:
            SetString(value.key, value.s);
            break;
    }
}

PrefStore::Batch::Batch(PrefStore& batchStore) : store(batchStore) {
    if (store.batchDepth++ > 0)
        return;
    if (store.state == State::Waiting)
        store.TryToRead(kBusyTimeoutMs);
    // A store whose last write failed tries again here, whatever the time since.
    if (store.state == State::File)
        store.Begin();
}

PrefStore::Batch::~Batch() {
    if (--store.batchDepth == 0 && store.bInTransaction)
        store.Commit();
}

}  // namespace om
