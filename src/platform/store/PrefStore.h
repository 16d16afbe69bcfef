#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace om {

// Persistent key-value store of 32-bit integers, floats and strings, in SQLite and
// written through at once. A key never written reads 0, 0.0 or ""; a key read with
// another type than it was written with reads that type's default.
//
// Every value is also kept in memory, read from the file once when it opens. Reads come
// from memory, so a file that another process locks, or that can no longer be written,
// never changes what this run reads. The first write that fails says so in one line; from
// then on the run writes to memory only, so later reads return what it meant to store.
class PrefStore {
  public:
    // Opens (or creates) the store at path; ":memory:" keeps it in memory. A file whose
    // tables have another shape than this store's, or that fails its integrity check, is
    // not opened and not changed. On failure returns nullptr and sets error to a one-line
    // reason.
    static std::unique_ptr<PrefStore> Open(const std::string& path, std::string* error);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    int GetInt(const std::string& key) const;
    float GetFloat(const std::string& key) const;
    std::string GetString(const std::string& key) const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;

    // One value with its type, for a copy of the whole store (a recording's start).
    struct StoredValue {
        enum class Type { Int, Float, String };
        std::string key;
        Type type = Type::Int;
        int i = 0;
        float f = 0;
        std::string s;
    };
    // Every value held, in key order.
    std::vector<StoredValue> AllValues() const;
    void SetValue(const StoredValue& value);

    // While a batch lives, the store's writes reach the file together or not at all (one
    // transaction, committed when the outermost batch ends).
    class Batch {
      public:
        explicit Batch(PrefStore& batchStore);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        PrefStore& store;
    };

    // False once a write failed and the run went on in memory.
    bool WritesReachTheFile() const { return !bWriteFailed; }

    // The open database, shared with the local games-service boards.
    sqlite3* Database() const { return db; }

  private:
    struct Value {
        int kind = 0;
        int i = 0;
        double f = 0.0;
        std::string s;
    };
    PrefStore(sqlite3* database, std::string filePath) : db(database), path(std::move(filePath)) {}
    bool Load(std::string* error);
    void Write(const std::string& key, const Value& value);
    void Execute(const char* sql);
    // Reports the first failure, drops an open transaction and stops writing to the file.
    void WriteFailed(const std::string& why);
    const Value* Find(const std::string& key, int kind) const;

    sqlite3* db;
    std::string path;
    std::map<std::string, Value> values;
    int batchDepth = 0;
    bool bWriteFailed = false;
};

}  // namespace om
