#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "themes/PlayerSymbol.h"

struct sqlite3;

namespace om {

// The decks players make, in DATA/decks.db: each deck's name and its symbols in the order
// they were added (symbol k is icon number k + 1). Every change is one transaction, so a deck
// holds all of what one change added or none of it. Reads come from the file, so a deck's
// pictures are held only while they are used.
class PlayerDeckStore {
  public:
    struct DeckInfo {
        int id = 0;
        std::string name;
        int symbols = 0;
        int pictures = 0;
    };

    // Opens (or makes) the store at path; ":memory:" keeps it in memory. A file that is not
    // this store's, or that fails its integrity check, is not opened and not changed: nullptr
    // and a one-line reason.
    static std::unique_ptr<PlayerDeckStore> Open(const std::string& path, std::string* why);
    // The store's file in a data folder.
    static std::string PathIn(const std::string& dataDir) { return dataDir + "/decks.db"; }
    ~PlayerDeckStore();
    PlayerDeckStore(const PlayerDeckStore&) = delete;
    PlayerDeckStore& operator=(const PlayerDeckStore&) = delete;

    // Every deck, oldest first.
    std::vector<DeckInfo> List() const;
    std::optional<DeckInfo> Find(int id) const;
    // The deck of that name, whatever its letters' case.
    std::optional<DeckInfo> Named(const std::string& name) const;
    // A new empty deck's id; 0 and a reason when it cannot be stored (a name taken, ...).
    int Create(const std::string& name, std::string* why);
    bool Rename(int id, const std::string& name, std::string* why);
    // The deck and all its symbols.
    bool Delete(int id, std::string* why);
    // Adds the symbols after the deck's own, all of them or, on failure, none.
    bool Add(int id, const std::vector<PlayerSymbol>& symbols, std::string* why);
    bool Remove(int id, int64_t symbolId, std::string* why);
    // One picture's PNG; empty when there is no such picture.
    std::vector<uint8_t> PictureOf(int64_t symbolId) const;
    // The deck's symbols in order; pictures with their pixels only when asked for.
    std::vector<PlayerSymbol> Symbols(int id, bool bWithPictures = true) const;

  private:
    PlayerDeckStore(sqlite3* database) : db(database) {}
    bool Run(const char* sql, std::string* why);
    std::string Error() const;

    sqlite3* db;
};

}  // namespace om
