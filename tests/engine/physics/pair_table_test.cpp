// The open-addressing table of touching pairs against a std::map, through growth and deletions that shift
// runs of colliding keys back.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "engine/physics/pair_table_internal.h"

namespace {

TEST(PairTable, AgreesWithAMapThroughInsertsErasesAndGrowth) {
    engine::PairTable table;
    std::map<uint64_t, uint32_t> expected;
    std::mt19937_64 random(7);
    // Few distinct ids, so keys collide in the table and erasing has runs to repair.
    std::uniform_int_distribution<uint32_t> id(1, 60);
    for (int round = 0; round < 20000; ++round) {
        const uint32_t a = id(random);
        const uint32_t b = id(random) + 100;
        const uint64_t key = (static_cast<uint64_t>(a) << 32) | b;
        if (random() % 3 == 0) {
            table.Erase(key);
            expected.erase(key);
        } else if (engine::PairRecord* found = table.Find(key)) {
            found->stamp = static_cast<uint32_t>(round);
            expected[key] = static_cast<uint32_t>(round);
        } else {
            engine::PairRecord record;
            record.key = key;
            record.stamp = static_cast<uint32_t>(round);
            table.Insert(record);
            expected[key] = static_cast<uint32_t>(round);
        }
        ASSERT_EQ(table.size(), expected.size()) << "round " << round;
    }
    for (const auto& [key, stamp] : expected) {
        const engine::PairRecord* found = table.Find(key);
        ASSERT_NE(found, nullptr) << key;
        EXPECT_EQ(found->stamp, stamp);
    }
    std::map<uint64_t, uint32_t> visited;
    table.ForEach([&](engine::PairRecord& record) { visited[record.key] = record.stamp; });
    EXPECT_EQ(visited, expected);
}

}  // namespace
