#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/store/PrefStore.h"

namespace om {

// What a store held when it opened: every preference and the local boards' scores. A
// recording keeps it so that its replay starts from the same records.
class StoreSnapshot {
  public:
    struct Score {
        std::string board;
        std::string player;
        int64_t score = 0;
    };
    std::vector<PrefStore::StoredValue> values;
    std::vector<Score> scores;

    static StoreSnapshot Take(const PrefStore& store);
    // Writes every value and score into the store, in one transaction.
    void ApplyTo(PrefStore& store) const;
};

}  // namespace om
