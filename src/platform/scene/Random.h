#pragma once

#include <cstdint>
#include <random>

namespace om {

// The one generator of the game; seeded once so that a game can be replayed. The draws are
// worked out here from the generator's raw 64-bit numbers rather than by the standard
// distributions, whose results the standard leaves to each library: a deal must come out
// the same on the desktop, on the page and on the server that checks a replay.
class Random {
  public:
    explicit Random(uint64_t seed = 5489u) : engine(seed) {}
    void Seed(uint64_t seed) { engine.seed(seed); }
    // A raw 64-bit draw, for seeding another generator.
    uint64_t Next() { return engine(); }
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);

    // The same draws from any 64-bit source, for generators that must not touch the game's.
    static uint64_t Below(std::mt19937_64& source, uint64_t bound);
    static float Unit(std::mt19937_64& source);

  private:
    std::mt19937_64 engine;
};

}  // namespace om
