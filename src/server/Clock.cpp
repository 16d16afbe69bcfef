/*
 * Adds the offset to the steady clock's reading, so wall-clock changes do not move it.
 */
#include "server/Clock.h"

#include <chrono>

namespace om::server {

int64_t Clock::NowUs() const {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(since).count() + offsetUs.load();
}

}  // namespace om::server
