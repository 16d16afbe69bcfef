#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace om::server {

// A connection's round trip, from its last few ping answers. The median of the last five
// keeps one late answer from moving it; a connection without an answer yet has none (0).
class RoundTrip {
  public:
    void Add(int64_t sampleUs);
    int64_t MedianUs() const;
    // How much earlier than its arrival a touch of this connection counts: half the round
    // trip, at most capUs.
    int64_t CorrectionUs(int64_t capUs) const;

  private:
    static constexpr size_t kSamples = 5;
    std::array<int64_t, kSamples> samples{};
    size_t count = 0;
    size_t next = 0;
};

}  // namespace om::server
