#pragma once

#include <memory>
#include <string>

#include "server/boards/BoardStore.h"
#include "server/boards/WorkerThread.h"

struct sqlite3;

namespace om::server {

// The boards of one server in a SQLite file of its data folder (boards.db), queried on a
// thread of their own so that a large board's count never holds the game up. Every statement
// is prepared with its values bound, none built from what a client sent.
class SqliteBoardStore : public BoardStore {
  public:
    // ":memory:" keeps the boards for this run only. Nothing, with why, for a file that cannot
    // be opened or is not a board store; such a file is left as it is.
    static std::unique_ptr<SqliteBoardStore> Open(boost::asio::io_context& io,
                                                  const std::string& path, std::string* error);
    ~SqliteBoardStore() override;

    void Enter(const Entry& entry, const std::string& ticketNonce, int64_t keepUsedUntilMs,
               std::function<void(Entered)> done) override;
    void Stand(const std::string& board, const std::string& player, int count,
               std::function<void(std::optional<Standing>)> done) override;
    std::string SigningKey() override { return key; }

    // For the benchmark: many entries at once, in one transaction, on the calling thread
    // before any other use.
    bool Fill(const std::vector<Entry>& entries);

  private:
    SqliteBoardStore(boost::asio::io_context& io, sqlite3* db, std::string key);
    Entered EnterNow(const Entry& entry, const std::string& nonce, int64_t untilMs);
    std::optional<Standing> StandNow(const std::string& board, const std::string& player,
                                     int count);
    sqlite3* db;
    std::string key;
    int entersSincePrune = 0;
    // Stopped first in the destructor, so that no job runs once the database closes.
    std::unique_ptr<WorkerThread> worker;
};

}  // namespace om::server
