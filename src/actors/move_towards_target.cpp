/*
 * Homes on a marker by reading its position anew each frame, and stays where it is while there is
 * no marker.
 */
#include "actors/move_towards_target.h"

#include <glm/glm.hpp>

#include "engine/base/game_math.h"
#include "engine/runtime/runtime.h"

void MoveTowardsTarget::Update() {
    engine::GameObject* target = Target.get();
    if (!target) return;
    const glm::vec3 goal = target->transform().position();
    const glm::vec3 offset = goal - transform().position();
    if (glm::dot(offset, offset) > 0.0f) transform().SetRotation(engine::LookRotation(offset));
    transform().SetPosition(
        engine::MoveTowards(transform().position(), goal, speed * runtime().clock().deltaTime()));
    // Measured after the step, so arrival counts in the same frame: from 1.8 units away, a step of
    // 1 leaves 0.8, which is below kArrival.
    dist = glm::distance(transform().position(), goal);
    if (dist >= kArrival) return;
    if (Effect) runtime().scenes().Instantiate(*Effect, goal, glm::quat(1, 0, 0, 0));
    engine::Transform* parent = target->transform().parent();
    runtime().Destroy(parent ? parent->gameObject() : *target);
    runtime().Destroy(gameObject());
}
