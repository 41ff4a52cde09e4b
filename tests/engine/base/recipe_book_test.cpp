// Things built from recipes, asked for from several threads at once, and the parallel runner the loader uses.
#include "engine/base/recipe_book.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

#include "engine/base/parallel.h"

namespace engine {
namespace {

// The recipes count their builds here, so the first test can show that sixteen concurrent lookups
// cause one build per name and share its result. The second checks the parallel runner those
// lookups go through. The counters are not reset, so the exact counts rely on no other test
// building from these recipes.
std::atomic<int> slowBuilds{0};
std::atomic<int> quickBuilds{0};

int BuildSlow() {
    ++slowBuilds;
    // The delay keeps the build running long enough for other threads to ask for it meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return 1;
}
int BuildQuick() {
    ++quickBuilds;
    return 2;
}

constexpr std::array<Recipe<int>, 2> kRecipes = {{{"slow", BuildSlow}, {"quick", BuildQuick}}};

TEST(RecipeBook, ThreadsAskingAtOnceShareOneBuildOfEachThing) {
    const RecipeBook<int> book(kRecipes);
    std::vector<const int*> found(16, nullptr);
    // Each job writes its own slot, so the vector needs no lock.
    RunInParallel(found.size(), [&](size_t i) { found[i] = book.Find(i % 2 == 0 ? "slow" : "quick"); });
    EXPECT_EQ(slowBuilds, 1);
    EXPECT_EQ(quickBuilds, 1);
    for (size_t i = 0; i < found.size(); ++i) {
        ASSERT_NE(found[i], nullptr);
        // Even slots hold "slow" and odd ones "quick", so slots 0 and 1 serve as the references.
        EXPECT_EQ(found[i], found[i % 2]) << i;
    }
    EXPECT_EQ(*found[0], 1);
    EXPECT_EQ(*found[1], 2);
    EXPECT_EQ(book.Find("unknown"), nullptr);
}

TEST(RunInParallel, CallsEveryJobOnceWhateverTheThreadCount) {
    // Covers more threads than jobs as well as no jobs at all.
    for (const size_t threads : {1u, 3u, 64u}) {
        for (const size_t count : {0u, 1u, 100u}) {
            std::vector<std::atomic<int>> calls(count);
            RunInParallel(
                count, [&](size_t i) { ++calls[i]; }, threads);
            for (size_t i = 0; i < count; ++i)
                EXPECT_EQ(calls[i], 1) << threads << " threads, job " << i << " of " << count;
        }
    }
}

}  // namespace
}  // namespace engine
