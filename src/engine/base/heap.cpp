#include "engine/base/heap.h"

// Any C library header says which C library this is.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void ConfigureHeap() {
#if defined(__GLIBC__)
    // By default glibc raises its threshold for mapping a block on its own to the size of each such block
    // freed, up to 32 MB; after a load frees a few megabyte-sized buffers, every later block of that size
    // comes from the heap, and the holes they leave between live blocks stay resident until the next trim.
    // A fixed threshold keeps every large block in its own mapping, given back the moment it is freed.
    constexpr int kMappedBlockBytes = 128 * 1024;  // glibc's own starting threshold
    mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
    // Fixing that threshold also fixes the one for giving back the heap's free top at 128 KB, and a frame's
    // scratch freed at the top would go back to the system and be faulted in again the next frame. The top
    // is kept up to this much; TrimHeap gives it back after loads and every few seconds.
    constexpr int kKeptTopBytes = 8 * 1024 * 1024;
    mallopt(M_TRIM_THRESHOLD, kKeptTopBytes);
#endif
}

void TrimHeap() {
#if defined(__GLIBC__)
    // glibc keeps freed memory in every thread's arena, and unmaps only the top of the main one by itself.
    malloc_trim(0);
#endif
}

}  // namespace engine
