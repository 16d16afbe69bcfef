#include "server/RoundTrip.h"

#include <algorithm>
#include <utility>

namespace om::server {

void RoundTrip::Add(int64_t sampleUs) {
    samples[next] = std::max<int64_t>(0, sampleUs);
    next = (next + 1) % kSamples;
    count = std::min(count + 1, kSamples);
}

int64_t RoundTrip::MedianUs() const {
    if (count == 0)
        return 0;
    // Five numbers: sorted by insertion (GCC's std::sort on a part of the array misreads
    // its bounds at -O2).
    std::array<int64_t, kSamples> sorted = samples;
    for (size_t i = 1; i < count; ++i) {
        for (size_t j = i; j > 0 && sorted[j - 1] > sorted[j]; --j)
            std::swap(sorted[j - 1], sorted[j]);
    }
    return sorted[count / 2];
}

int64_t RoundTrip::CorrectionUs(int64_t capUs) const {
    return std::min(MedianUs() / 2, capUs);
}

}  // namespace om::server
