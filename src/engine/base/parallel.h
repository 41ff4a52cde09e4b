#pragma once
// Independent pieces of work spread over the machine's cores, for the few places (loading a scene's pictures
// and sounds) where the game waits for work that splits cleanly.
#include <cstddef>
#include <functional>

namespace engine {

/// Calls job(0) ... job(count - 1), each once, on up to `mostThreads` threads (this one among them), and
/// returns when all have returned. The jobs must not depend on each other.
void RunInParallel(size_t count, const std::function<void(size_t)>& job, size_t mostThreads = 8);

}  // namespace engine
