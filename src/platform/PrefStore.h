#pragma once

#include <memory>
#include <string>

struct sqlite3;

namespace om {

// Persistent key-value store of 32-bit integers, floats and strings, in SQLite and
// written through at once. A key never written reads 0, 0.0 or ""; a key read with
// another type than it was written with reads that type's default.
class PrefStore {
  public:
    // Opens (or creates) the store at path; ":memory:" keeps it in memory.
    // On failure returns nullptr and sets error to a one-line reason.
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

    // The open database, shared with the local games-service boards.
    sqlite3* Database() const { return db; }

  private:
    explicit PrefStore(sqlite3* database) : db(database) {}
    void Write(const std::string& key, int type, const void* value);
    sqlite3* db;
};

}  // namespace om
