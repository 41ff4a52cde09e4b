#pragma once
// The headless GL surface the engine's rendering benchmarks draw on: one for the whole process, made on
// first use at the size a player's window has by default.
#include <glm/glm.hpp>

#include "engine/platform/display.h"

namespace bench {

inline constexpr glm::ivec2 kScreen{1280, 720};

/// Null, with the reason logged, when no GL context can be had.
engine::Display* BenchDisplay();

}  // namespace bench
