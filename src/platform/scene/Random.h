#pragma once

#include <cstdint>
#include <random>

namespace om {

// The one generator of the game; seeded once so that a game can be replayed.
class Random {
  public:
    explicit Random(uint64_t seed = 5489u) : engine(seed) {}
    void Seed(uint64_t seed) { engine.seed(seed); }
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);

  private:
    std::mt19937_64 engine;
};

}  // namespace om
