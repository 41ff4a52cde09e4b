#pragma once
// Two-dimensional gradient noise, the classic permutation of Ken Perlin's reference.

namespace engine {

/// Smooth noise at (x, y) in [0, 1]; 0.5 at integer lattice points; same input, same output.
float PerlinNoise(float x, float y);

}  // namespace engine
