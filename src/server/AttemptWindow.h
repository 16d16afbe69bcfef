#pragma once

#include <cstdint>
#include <deque>

namespace om::server {

// At most `limit` attempts in any `windowUs`: the join attempts of one connection, so that
// room codes cannot be found by trying.
class AttemptWindow {
  public:
    AttemptWindow(int limit, int64_t windowUs) : maxAttempts(limit), window(windowUs) {}

    // Counts an attempt; false (and not counted) when the window is full.
    bool Allow(int64_t nowUs);
    // No attempt within the window before now.
    bool IsEmpty(int64_t nowUs) const {
        return attempts.empty() || nowUs - attempts.back() >= window;
    }

  private:
    int maxAttempts;
    int64_t window;
    std::deque<int64_t> attempts;
};

}  // namespace om::server
