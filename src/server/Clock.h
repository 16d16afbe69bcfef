#pragma once

#include <atomic>
#include <cstdint>

namespace om::server {

// The server's one clock, in microseconds of the monotonic clock. Tests move it on with
// Advance instead of waiting: timers still run on real time and then read this clock, so a
// jump of 30 seconds expires everything that was due in them at the next check.
class Clock {
  public:
    int64_t NowUs() const;
    void Advance(int64_t us) { offsetUs.fetch_add(us); }

  private:
    std::atomic<int64_t> offsetUs{0};
};

}  // namespace om::server
