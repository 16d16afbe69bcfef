#include "platform/store/PrefStore.h"

#include <sqlite3.h>

#include <cctype>
#include <vector>

#include "platform/scene/Log.h"

namespace om {

namespace {
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

// A lock held by another process is waited on this long per statement, then the write
// counts as failed and the run goes on from memory.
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

// Empty when everything the database holds is this store's, with exactly its shape, else
// what is not. Sets missing to the statements that make the tables it lacks, and fresh
// when it holds nothing yet.
std::string SchemaMismatch(sqlite3* db, std::string* missing, bool* fresh) {
    Statement s(db, "SELECT type, name, sql FROM sqlite_master;");
    if (!s.stmt)
        return sqlite3_errmsg(db);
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
        return sqlite3_errmsg(db);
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

// Empty when SQLite finds the file sound, else its first complaint.
std::string IntegrityProblem(sqlite3* db) {
    Statement s(db, "PRAGMA quick_check;");
    if (!s.stmt)
        return sqlite3_errmsg(db);
    int rc = sqlite3_step(s.stmt);
    if (rc != SQLITE_ROW)
        return sqlite3_errmsg(db);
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

}  // namespace

std::unique_ptr<PrefStore> PrefStore::Open(const std::string& path, std::string* error) {
    sqlite3* db = nullptr;
    auto fail = [&](const std::string& why) -> std::unique_ptr<PrefStore> {
        if (error)
            *error = why;
        sqlite3_close(db);
        return nullptr;
    };
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        return fail(db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Nothing is written before the file has shown that it is ours and sound.
    std::string missing;
    bool fresh = false;
    std::string why = SchemaMismatch(db, &missing, &fresh);
    if (why.empty())
        why = IntegrityProblem(db);
    if (!why.empty())
        return fail(why);
    std::unique_ptr<PrefStore> store(new PrefStore(db, path));
    if (!fresh && !store->Load(&why)) {
        store.reset();  // closes the database
        db = nullptr;
        return fail(why);
    }
    // A file that cannot take the missing tables still gives this run its values.
    if (!missing.empty())
        store->Execute(("BEGIN IMMEDIATE;" + missing + "COMMIT;").c_str());
    return store;
}

PrefStore::~PrefStore() {
    sqlite3_close(db);
}

bool PrefStore::Load(std::string* error) {
    Statement s(db, "SELECT key, kind, value FROM prefs;");
    int rc = s.stmt ? SQLITE_OK : SQLITE_ERROR;
    while (s.stmt && (rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        Value v;
        v.kind = sqlite3_column_int(s.stmt, 1);
        v.i = sqlite3_column_int(s.stmt, 2);
        v.f = sqlite3_column_double(s.stmt, 2);
        v.s = Column(s.stmt, 2);
        values[Column(s.stmt, 0)] = std::move(v);
    }
    if (rc != SQLITE_DONE) {
        *error = sqlite3_errmsg(db);
        return false;
    }
    return true;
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
    if (bWriteFailed)
        return;
    bWriteFailed = true;
    if (!sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
    DebugLog("onematch: cannot write " + path + " (" + why +
             "); this run keeps its settings and records in memory from here on");
}

void PrefStore::Execute(const char* sql) {
    if (bWriteFailed)
        return;
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        WriteFailed(sqlite3_errmsg(db));
}

void PrefStore::Write(const std::string& key, const Value& value) {
    values[key] = value;
    if (bWriteFailed)
        return;
    Statement s(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3);");
    if (!s.stmt) {
        WriteFailed(sqlite3_errmsg(db));
        return;
    }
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
    if (sqlite3_step(s.stmt) != SQLITE_DONE)
        WriteFailed(sqlite3_errmsg(db));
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
    // IMMEDIATE takes the write lock at once, so a lock held elsewhere fails here, before
    // any of the batch's writes, and the wait is paid once.
    if (store.batchDepth++ == 0)
        store.Execute("BEGIN IMMEDIATE;");
}

PrefStore::Batch::~Batch() {
    if (--store.batchDepth == 0)
        store.Execute("COMMIT;");
}

}  // namespace om
