#pragma once
// Seeded random numbers with the game's range rules.
#include <cstdint>

namespace engine {

/// A small, fast, seedable generator (xoshiro128**) so runs replay exactly from their seed.
class Random {
  public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }

    /// Restarts the sequence; equal seeds give equal sequences.
    void Seed(uint64_t seed);
    /// An integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// A float in [minInclusive, maxInclusive]; both ends can come out.
    float Range(float minInclusive, float maxInclusive);
    /// A float in [0, 1], both ends included.
    float Value();
    /// 32 uniformly random bits.
    uint32_t NextBits();

  private:
    uint32_t state_[4] = {};
};

}  // namespace engine
