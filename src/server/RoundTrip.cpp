#include "server/RoundTrip.h"

#include <algorithm>

namespace om::server {

void RoundTrip::Add(int64_t sampleUs) {
    samples[next] = std::max<int64_t>(0, sampleUs);
    next = (next + 1) % kSamples;
    count = std::min(count + 1, kSamples);
}

int64_t RoundTrip::MedianUs() const {
    if (count == 0)
        return 0;
    std::array<int64_t, kSamples> sorted = samples;
    std::sort(sorted.begin(), sorted.begin() + static_cast<long>(count));
    return sorted[count / 2];
}

int64_t RoundTrip::CorrectionUs(int64_t capUs) const {
    return std::min(MedianUs() / 2, capUs);
}

}  // namespace om::server
