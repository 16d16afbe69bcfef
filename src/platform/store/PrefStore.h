#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include <vector>

struct sqlite3;

namespace om {

// Persistent key-value store of 32-bit integers, floats and strings, and the local
// games-service boards, in one SQLite file, written through at once. A key never written
// reads 0, 0.0 or ""; a key read with another type than it was written with reads that
// type's default.
//
// Every value is also kept in memory, read from the file once when it opens. Reads come
// from memory, so a file that another process locks, or that can no longer be written,
// never changes what this run reads. The store has one failure state for everything it
// writes, settings, records and scores alike: the first write that fails says so in one
// line, and from then on the run keeps what it meant to store in memory. It tries the file
// again every few seconds and at every batch, and the first write that reaches the file
// takes everything still unsaved with it, in one transaction.
class PrefStore {
  public:
    struct Options {
        // SQLite's write-ahead log lets this store read the file while another program
        // writes it. A browser's page keeps the file in IndexedDB alone and has no second
        // writer, so it keeps the rollback journal.
        bool bWriteAheadLog = false;
    };
    // Opens (or creates) the store at path; ":memory:" keeps it in memory. A file whose
    // tables have another shape than this store's, or that fails its integrity check, is
    // not opened and not changed: nullptr, and error set to a one-line reason. A file that
    // another program holds locked so that it cannot be read yet gives a store that is not
    // Read() yet, with error set to why: it tries again on later Ticks and batches.
    static std::unique_ptr<PrefStore> Open(const std::string& path, std::string* error);
    static std::unique_ptr<PrefStore> Open(const std::string& path, std::string* error,
                                           const Options& options);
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
    // Forgets a key: it reads as never written again.
    void Remove(const std::string& key);

    // The local boards: one score per player and board, replaced by a new one.
    struct Score {
        std::string player;
        int64_t score = 0;
    };
    void SetScore(const std::string& board, const std::string& player, int64_t score);
    // In no particular order.
    std::vector<Score> Scores(const std::string& board) const;
    // Every board's scores, for a copy of the whole store.
    struct BoardScore {
        std::string board;
        std::string player;
        int64_t score = 0;
    };
    std::vector<BoardScore> AllScores() const;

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
    // transaction, committed when the outermost batch ends). A store that could not read or
    // write its file tries it again when a batch starts, so that the batch's values are
    // worked out from the player's stored ones.
    class Batch {
      public:
        explicit Batch(PrefStore& batchStore);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        PrefStore& store;
    };

    // The values of the file have been read (always, but for a file locked at open).
    bool Read() const { return state != State::Waiting; }
    // Runs fn once the values are read: at once, or when a later try reads them.
    void WhenRead(std::function<void()> fn);
    // Called every frame with a clock in seconds: tries the file again when a read or a write
    // failed and the last try is a few seconds old.
    void Tick(double seconds);

    // False while what this run stored has not all reached the file.
    bool WritesReachTheFile() const { return state == State::File && !bWriteFailed; }

    // The open database, for tests that put faults in.
    sqlite3* Database() const { return db; }

    // How long a failed read or write waits before the file is tried again.
    static constexpr double kTryAgainSeconds = 2.0;

  private:
    struct Value {
        int kind = 0;
        int i = 0;
        double f = 0.0;
        std::string s;
    };
    enum class State {
        File,     // read, and written through
        Waiting,  // locked by another program at open: nothing read yet
        Memory,   // found damaged or not this game's at a later try: left alone
    };
    PrefStore(sqlite3* database, std::string filePath, const Options& storeOptions)
        : db(database), path(std::move(filePath)), options(storeOptions) {}
    // Checks and reads the file; an empty string when that worked, else why not, with
    // bLocked set when another program's lock was in the way.
    std::string ReadFile(bool* bLocked);
    void TryToRead(int waitMillis);
    void Write(const std::string& key, const Value& value);
    // Stores every unsaved value and score in one transaction, unless a batch is open or the
    // file failed less than kTryAgainSeconds ago (bNow tries anyway).
    void Flush(bool bNow);
    // One transaction: Begin writes what is unsaved, Commit ends it, Abort drops it and
    // enters the failure state. False when that did not work.
    bool Begin();
    bool Commit();
    void Abort();
    bool WriteRow(const std::string& key);
    bool WriteScoreRow(const std::pair<std::string, std::string>& entry);
    bool Execute(const char* sql);
    void WriteFailed(const std::string& why);
    void Readied();
    const Value* Find(const std::string& key, int kind) const;

    sqlite3* db;
    std::string path;
    Options options;
    State state = State::File;
    std::map<std::string, Value> values;
    std::map<std::pair<std::string, std::string>, int64_t> scores;  // (board, player)
    std::set<std::string> unsaved;
    std::set<std::pair<std::string, std::string>> unsavedScores;
    std::vector<std::function<void()>> whenRead;
    std::string missingTables;  // what makes the tables an older file lacks, until it is made
    int batchDepth = 0;
    bool bWriteFailed = false;
    bool bInTransaction = false;
    double clock = 0;
    double lastTry = 0;
};

}  // namespace om
