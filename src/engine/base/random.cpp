/*
 * Turns a 64-bit seed into four words of state and draws every number from them. Both Range
 * functions and Value go through NextBits, one draw per number, so a replay needs the same calls
 * in the same order, not just the same seed.
 */
#include "engine/base/random.h"

#include "engine/base/hash.h"

namespace engine {
namespace {

// k must lie in 1 to 31; at 0 the right shift would be by the full 32 bits, which is undefined.
uint32_t RotateLeft(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

void Random::Seed(uint64_t seed) {
    const uint64_t a = SplitMix64(seed);
    const uint64_t b = SplitMix64(seed);
    state_[0] = static_cast<uint32_t>(a);
    state_[1] = static_cast<uint32_t>(a >> 32);
    state_[2] = static_cast<uint32_t>(b);
    state_[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t Random::NextBits() {
    const uint32_t result = RotateLeft(state_[1] * 5, 7) * 9;
    // Taken before state_[1] changes below; the order of these steps defines the sequence.
    const uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range draws nothing, so it does not advance the sequence.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits first, since the distance from INT_MIN to INT_MAX does not fit an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift maps 32 bits onto the span without the bias of a modulo.
    const uint64_t offset = (static_cast<uint64_t>(NextBits()) * span) >> 32;
    // For Range(2, 5) the span is 3; bits of 0x80000000 give offset 1, so the result is 3.
    return static_cast<int>(minInclusive + static_cast<int64_t>(offset));
}

float Random::Value() {
    // Dividing by the largest 32-bit value, not by 2^32, lets 1 itself come out.
    return static_cast<float>(static_cast<double>(NextBits()) / 4294967295.0);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
