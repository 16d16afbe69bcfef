#pragma once

#include <cstdint>

namespace om::server {

// A token bucket: `perSecond` messages on average, `burst` at once.
class RateLimiter {
  public:
    RateLimiter(double perSecond, double burst) : rate(perSecond), capacity(burst), tokens(burst) {}

    // Takes one token; false when none is left (the message is to be refused).
    bool Allow(int64_t nowUs);

  private:
    double rate;
    double capacity;
    double tokens;
    int64_t lastUs = 0;
    bool isStarted = false;
};

}  // namespace om::server
