// Freed heap memory leaves the process's resident size once trimmed.
#include "engine/base/heap.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerHeap = true;
#else
constexpr bool kSanitizerHeap = false;
#endif

// Resident pages of this process, in bytes.
long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

TEST(TrimHeap, GivesFreedPagesInTheMiddleOfTheHeapBackAndKeepsWhatIsInUse) {
    if (kSanitizerHeap)
        GTEST_SKIP() << "AddressSanitizer's allocator keeps its own heap, which the C library cannot trim";
    // Blocks under the size the C library maps on their own, so they come from the heap; the last one stays,
    // so that what is freed lies below memory in use and is not given back by free itself.
    constexpr size_t kBlock = 64 * 1024;
    constexpr size_t kBlocks = 512;
    std::vector<std::unique_ptr<char[]> > blocks;
    for (size_t i = 0; i < kBlocks; ++i) {
        blocks.emplace_back(new char[kBlock]);
        std::memset(blocks.back().get(), static_cast<int>(i), kBlock);
    }
    for (size_t i = 0; i + 1 < kBlocks; ++i)
        blocks[i].reset();
    const long before = ResidentBytes();
    TrimHeap();
    const long after = ResidentBytes();
    EXPECT_GT(before - after, static_cast<long>(kBlock * kBlocks / 2));
    const char* kept = blocks.back().get();
    for (size_t i = 0; i < kBlock; ++i)
        ASSERT_EQ(kept[i], static_cast<char>(kBlocks - 1)) << "byte " << i;
}

}  // namespace
}  // namespace engine
