/*
 * Start passes the component's own object to the runtime's Destroy, with a delay except in
 * RemoveParent, where unhooking is a separate call.
 */
#include "decor/self_destroy.h"

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/runtime.h"

void DestroyMe::Start() {
    runtime().Destroy(gameObject(), destroy_time);
}

void SelfDestroy::Start() {
    runtime().Destroy(gameObject(), m_time);
}

void RemoveParent::Start() {
    runtime().Destroy(gameObject());
}

void RemoveParent::DeleteParent() {
    transform().SetParent(nullptr, /*worldPositionStays=*/true);
    // Set after unparenting, which keeps the world rotation; without a parent, the local rotation
    // is the world one.
    transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}
