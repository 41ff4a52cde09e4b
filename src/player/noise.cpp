/*
 * Samples Perlin noise at a moving point and stretches the result to both signs, so a sample of
 * 0.75 becomes 0.5.
 */
#include "player/noise.h"

#include "engine/base/perlin_noise.h"
#include "engine/base/random.h"

// Two separate draws set the start, so several wobbles of equal speed do not move in step.
Noise::Noise(engine::Random& random, float speedPerSecond) : speed(speedPerSecond) {
    seed.x = random.Value();
    seed.y = random.Value();
}

float Noise::Next(float deltaSeconds) {
    seed += glm::vec2(1.0f, 1.0f) * speed * deltaSeconds;
    return 2.0f * engine::PerlinNoise(seed.x, seed.y) - 1.0f;
}
