/*
 * Moves a crowd member from waypoint to waypoint and swaps the material on its body. Start picks
 * the first index, remembers the normal material and places the object on the route; Update then
 * advances the index, steps and turns. Body chooses which renderer the material calls act on.
 */
#include "actors/crowd_ai.h"

#include <glm/glm.hpp>

#include "actors/route_start.h"
#include "engine/base/game_math.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/runtime.h"

engine::MeshRenderer* CrowdAI::Body() const {
    if (car) return CarMaterial.get();
    return MuscleSkinnedMesh.get();
}

int CrowdAI::NextIndex() {
    const int count = static_cast<int>(patrol.size());
    return random ? runtime().random().Range(0, count) : 0;
}

void CrowdAI::Start() {
    Registered = false;
    Currentpoint = random ? NextIndex() : 0;
    if (engine::MeshRenderer* body = Body()) MaterialOrignal = body->material;
    if (engine::Transform* start = RouteStart({}, patrol, Currentpoint))
        transform().SetPosition(start->position());
}

void CrowdAI::Update() {
    if (patrol.empty()) return;
    const int count = static_cast<int>(patrol.size());
    engine::GameObject* point = patrol[Currentpoint].get();
    if (point && glm::distance(transform().position(), point->transform().position()) < 0.00001f) {
        Currentpoint = random ? NextIndex() : Currentpoint + 1;
    }
    // In order over three points, index 2 becomes 3 on arrival and NextIndex wraps it to 0; this
    // must precede the lookup below.
    if (Currentpoint >= count) Currentpoint = NextIndex();
    point = patrol[Currentpoint].get();
    if (!point) return;
    const glm::vec3 goal = point->transform().position();
    const float dt = runtime().clock().deltaTime();
    transform().SetPosition(engine::MoveTowards(transform().position(), goal, moveSpeed * dt));
    const glm::vec3 offset = goal - transform().position();
    // A zero offset has no direction to look along, so the rotation is kept on arrival.
    if (glm::dot(offset, offset) > 0.0f) {
        // With moveSpeed 2, Rotationspeed 5 and a 0.02 s frame, t is 0.2, a fifth of the remaining
        // turn.
        const float t = engine::Clamp01(moveSpeed * Rotationspeed * dt);
        transform().SetRotation(engine::Slerp(transform().rotation(), engine::LookRotation(offset), t));
    }
}

void CrowdAI::YellowMaterial() {
    if (engine::MeshRenderer* body = Body(); body && MaterialRed) body->material = MaterialRed;
}

void CrowdAI::OrignalMeterial() {
    if (engine::MeshRenderer* body = Body(); body && MaterialOrignal) body->material = MaterialOrignal;
}

void CrowdAI::DestroyCrowdObject() {
    if (Effect) runtime().scenes().Instantiate(*Effect, transform().position(), glm::quat(1, 0, 0, 0));
    runtime().Destroy(gameObject());
}
