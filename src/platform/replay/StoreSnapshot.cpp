#include "platform/replay/StoreSnapshot.h"

#include <sqlite3.h>

namespace om {

StoreSnapshot StoreSnapshot::Take(const PrefStore& store) {
    StoreSnapshot snapshot;
    snapshot.values = store.AllValues();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(store.Database(),
                           "SELECT board, player, score FROM scores ORDER BY board, player;", -1,
                           &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            auto text = [stmt](int column) {
                const unsigned char* t = sqlite3_column_text(stmt, column);
                return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
            };
            snapshot.scores.push_back(Score{text(0), text(1), sqlite3_column_int64(stmt, 2)});
        }
    }
    sqlite3_finalize(stmt);
    return snapshot;
}

void StoreSnapshot::ApplyTo(PrefStore& store) const {
    PrefStore::Batch batch(store);
    for (const PrefStore::StoredValue& v : values)
        store.SetValue(v);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(store.Database(),
                           "INSERT OR REPLACE INTO scores (board, player, score) "
                           "VALUES (?1, ?2, ?3);",
                           -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return;
    }
    for (const Score& s : scores) {
        sqlite3_reset(stmt);
        sqlite3_bind_text(stmt, 1, s.board.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, s.player.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(stmt, 3, s.score);
        sqlite3_step(stmt);
    }
    sqlite3_finalize(stmt);
}

}  // namespace om
