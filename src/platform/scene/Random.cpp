#include "platform/scene/Random.h"

namespace om {

uint64_t Random::Below(std::mt19937_64& source, uint64_t bound) {
    // Draws at or above the largest multiple of bound are drawn again, so every remainder
    // is equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    uint64_t x = source();
    while (x >= limit)
        x = source();
    return x % bound;
}

float Random::Unit(std::mt19937_64& source) {
    // 24 bits, a float's whole mantissa, over 2^24 - 1 steps: both ends can come up.
    constexpr uint64_t kSteps = (uint64_t{1} << 24) - 1;
    return static_cast<float>(source() >> 40) / static_cast<float>(kSteps);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Below(engine, span)));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive)
        return minInclusive;
    const float v = minInclusive + (maxInclusive - minInclusive) * Unit(engine);
    return v > maxInclusive ? maxInclusive : v;
}

}  // namespace om
