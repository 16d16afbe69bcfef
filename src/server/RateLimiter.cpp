/*
 * Refills tokens for the time since the latest call, capped at capacity, then spends one whole
 * token per allowed message.
 */
#include "server/RateLimiter.h"

#include <algorithm>

namespace om::server {

bool RateLimiter::Allow(int64_t nowUs) {
    if (isStarted && nowUs > lastUs)
        tokens = std::min(capacity, tokens + rate * static_cast<double>(nowUs - lastUs) / 1e6);
    isStarted = true;
    lastUs = std::max(lastUs, nowUs);
    if (tokens < 1.0)
        return false;
    tokens -= 1.0;
    return true;
}

}  // namespace om::server
