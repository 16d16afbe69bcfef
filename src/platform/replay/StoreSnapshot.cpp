/*
 * Copies a store's values and board scores into plain vectors and writes them back, without first
 * clearing the target.
 */
#include "platform/replay/StoreSnapshot.h"

namespace om {

StoreSnapshot StoreSnapshot::Take(const PrefStore& store) {
    StoreSnapshot snapshot;
    snapshot.values = store.AllValues();
    for (const PrefStore::BoardScore& s : store.AllScores())
        snapshot.scores.push_back(Score{s.board, s.player, s.score});
    return snapshot;
}

void StoreSnapshot::ApplyTo(PrefStore& store) const {
    // Lives until the function returns, so both loops fall inside it.
    PrefStore::Batch batch(store);
    for (const PrefStore::StoredValue& v : values)
        store.SetValue(v);
    for (const Score& s : scores)
        store.SetScore(s.board, s.player, s.score);
}

}  // namespace om
