#pragma once

#include "platform/store/PrefStore.h"

namespace om {

// How a window opens its store: on a desktop with SQLite's write-ahead log, so that another
// program writing the file does not keep the game from reading it; on a page, whose file
// lives in IndexedDB and has no second writer, with the rollback journal (one file to keep).
PrefStore::Options WindowStoreOptions();

}  // namespace om
