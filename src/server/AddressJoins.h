#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "server/AttemptWindow.h"

namespace om::server {

// The join attempts of every client address, beside each connection's own: a client that
// opens new connections to try more room codes still gets only this many a minute. The
// bound is generous enough for a classroom behind one address to join its rooms.
class AddressJoins {
  public:
    static constexpr int kPerMinute = 120;
    // Past this many addresses, those whose window has emptied are forgotten.
    static constexpr size_t kMostAddresses = 100000;

    // Counts an attempt from that address; false (and not counted) when it has used up
    // its minute.
    bool Allow(const std::string& address, int64_t nowUs);
    size_t Size() const { return windows.size(); }

  private:
    std::unordered_map<std::string, AttemptWindow> windows;
};

}  // namespace om::server
