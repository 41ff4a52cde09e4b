/*
 * Start records the rest position and creates four noise sources; Update adds a big and a small
 * one per axis.
 */
#include "player/camera_shake.h"

#include "engine/runtime/runtime.h"

void CameraShake::Start() {
    initPos = transform().position();
    engine::Random& random = runtime().random();
    noiseBigX.emplace(random, bigSpeed);
    noiseBigY.emplace(random, bigSpeed);
    noiseSmallX.emplace(random, smallSpeed);
    noiseSmallY.emplace(random, smallSpeed);
}

void CameraShake::Update() {
    if (!noiseBigX) return;
    const float dt = runtime().clock().deltaTime();
    const float x = noiseBigX->Next(dt) * bigRadius + noiseSmallX->Next(dt) * smallRadius;
    const float y = noiseBigY->Next(dt) * bigRadius + noiseSmallY->Next(dt) * smallRadius;
    // Offsetting from the stored start, not the current position, keeps the wobble from
    // accumulating.
    transform().SetPosition(initPos + glm::vec3(x, y, 0.0f));
}
