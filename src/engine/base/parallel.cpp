/*
 * Spreads numbered jobs over threads that each draw the next index from one shared atomic counter,
 * so a thread with short jobs simply takes more of them.
 */
#include "engine/base/parallel.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace engine {

void RunInParallel(size_t count, const std::function<void(size_t)>& job, size_t mostThreads) {
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < count; i = next++)
            job(i);
    };
    const size_t cores = std::max<size_t>(1, std::thread::hardware_concurrency());
    // The calling thread works too, hence the minus one: 20 jobs on 4 cores with mostThreads 8
    // start 3 helpers. With no jobs the minimum is 0, and subtracting would wrap around.
    const size_t helpers = std::min({count, cores, std::max<size_t>(1, mostThreads)}) - (count > 0 ? 1 : 0);
    // Declared after the counter and the lambda and so destroyed before them: the jthreads join
    // while what they refer to is still alive.
    std::vector<std::jthread> threads;
    threads.reserve(helpers);
    for (size_t i = 0; i < helpers; ++i)
        threads.emplace_back(work);
    work();
}

}  // namespace engine
