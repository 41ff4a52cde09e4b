// The shared hash and mixer against the published reference values: a clip's noise, the game's random
// sequences and batch keys all derive from them, so a slip in a constant would change every run.
#include "engine/base/hash.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace engine {
namespace {

TEST(ByteHash, MatchesTheReferenceFnv1aValuesWholeOrInPieces) {
    const struct {
        const char* text;
        uint64_t hash;
    } cases[] = {
        {"", 0xcbf29ce484222325ull},
        {"a", 0xaf63dc4c8601ec8cull},
        {"foobar", 0x85944171f73967e8ull},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HashText(c.text), c.hash) << '"' << c.text << '"';
        const std::string text = c.text;
        EXPECT_EQ(ByteHash().Add(text.data(), text.size()).value(), c.hash) << '"' << c.text << '"';
    }
    EXPECT_EQ(ByteHash().Add("foo").Add("bar").value(), HashText("foobar"));
    // A byte of zero is part of the data, not an end.
    EXPECT_NE(ByteHash().Add("ab").Add("\0", 1).value(), HashText("ab"));
}

TEST(SplitMix64, MatchesTheReferenceSequenceAndItsMixerKeepsInputsApart) {
    uint64_t state = 0;
    EXPECT_EQ(SplitMix64(state), 0xe220a8397b1dcdafull);
    EXPECT_EQ(SplitMix64(state), 0x6e789e6aa1b965f4ull);
    EXPECT_EQ(SplitMix64(state), 0x06c45d188009454full);
    EXPECT_EQ(state, 3 * kGoldenGamma);

    EXPECT_EQ(MixBits(0), 0u);
    std::set<uint64_t> mixed;
    for (uint64_t seed = 1; seed <= 1000; ++seed) {
        const uint64_t bits = MixBits(seed);
        EXPECT_NE(bits, 0u);
        mixed.insert(bits);
        // Neighbouring seeds differ in about half their bits.
        const int flipped = __builtin_popcountll(bits ^ MixBits(seed + 1));
        EXPECT_GT(flipped, 12) << seed;
        EXPECT_LT(flipped, 52) << seed;
    }
    EXPECT_EQ(mixed.size(), 1000u);
}

}  // namespace
}  // namespace engine
