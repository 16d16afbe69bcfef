/*
 * Chooses at compile time whether the store uses a write-ahead log.
 */
#include "platform/backend/web/WebStore.h"

namespace om {

PrefStore::Options WindowStoreOptions() {
#ifdef __EMSCRIPTEN__
    return {.bWriteAheadLog = false};
#else
    return {.bWriteAheadLog = true};
#endif
}

}  // namespace om
