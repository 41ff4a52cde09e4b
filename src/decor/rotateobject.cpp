/*
 * Scales each turn by frame time, so the rate holds at any frame rate: speed 90 turns 1.8 degrees
 * in 0.02 seconds.
 */
#include "decor/rotateobject.h"

#include "engine/object/transform.h"
#include "engine/runtime/runtime.h"

void Rotateobject::Start() {
    transform().Rotate({0.0f, runtime().random().Range(0.0f, 360.0f), 0.0f});
}

void Rotateobject::Update() {
    transform().Rotate({0.0f, speed * runtime().clock().deltaTime(), 0.0f});
}
