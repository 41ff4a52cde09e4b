#include "engine/base/heap.h"

// Any C library header says which C library this is.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void TrimHeap() {
#if defined(__GLIBC__)
    // glibc keeps freed memory in every thread's arena, and unmaps only the top of the main one by itself.
    malloc_trim(0);
#endif
}

}  // namespace engine
