#include "platform/scene/Random.h"

#include <cmath>

namespace om {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(engine);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive)
        return minInclusive;
    std::uniform_real_distribution<float> d(minInclusive,
                                            std::nextafter(maxInclusive, maxInclusive + 1.0f));
    float v = d(engine);
    return v > maxInclusive ? maxInclusive : v;
}

}  // namespace om
