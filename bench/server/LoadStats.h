#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

namespace om::bench {

// What one load thread saw while the measurement ran: every judged touch's latency, from the
// touch leaving the simulated client to its outcome arriving back.
struct LoadStats {
    std::vector<int64_t> latencyUs;
    int64_t takes = 0;
    int64_t locks = 0;
    int64_t refusals = 0;  // late, wait, locked: judged too
    int64_t failures = 0;  // connections lost, other errors
    int64_t redirects = 0;
};

// What every load thread reads: whether the measurement runs, and how many rooms play.
struct LoadControl {
    std::atomic<bool> isMeasuring{false};
    std::atomic<int> startedRooms{0};
};

}  // namespace om::bench
