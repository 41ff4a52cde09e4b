#pragma once
// The engine's one byte hash and one bit mixer. Both are fixed and portable (std::hash may differ between
// standard libraries), so whatever is derived from them (a clip's noise, a seeded sequence, a batch key)
// comes out the same on every machine and every run.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

/// FNV-1a over bytes, 64 bits. Fed in pieces, Add(a).Add(b) equals one Add over a and b together.
class ByteHash {
  public:
    static constexpr uint64_t kOffsetBasis = 14695981039346656037ull;
    static constexpr uint64_t kPrime = 1099511628211ull;

    ByteHash& Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
            AddByte(bytes[i]);
        return *this;
    }
    constexpr ByteHash& Add(std::string_view text) {
        for (const char c : text)
            AddByte(static_cast<unsigned char>(c));
        return *this;
    }
    constexpr uint64_t value() const { return hash_; }

  private:
    constexpr void AddByte(unsigned char byte) {
        hash_ ^= byte;
        hash_ *= kPrime;
    }
    uint64_t hash_ = kOffsetBasis;
};

/// The FNV-1a hash of a text.
constexpr uint64_t HashText(std::string_view text) {
    return ByteHash().Add(text).value();
}

/// The odd constant nearest 2^64 / golden ratio: adding it again and again visits all 2^64 states.
inline constexpr uint64_t kGoldenGamma = 0x9E3779B97F4A7C15ull;

/// The splitmix64 finalizer: every input bit reaches every output bit, and distinct inputs stay distinct.
constexpr uint64_t MixBits(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

/// One step of splitmix64: advances `state` and returns its next 64 random bits.
constexpr uint64_t SplitMix64(uint64_t& state) {
    return MixBits(state += kGoldenGamma);
}

}  // namespace engine
