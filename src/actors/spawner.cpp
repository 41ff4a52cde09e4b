/*
 * Hides its own mesh and spawns a copy when the population is below the cap and enough frames have
 * passed.
 */
#include "actors/spawner.h"

#include "engine/object/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/runtime.h"

void Spawner::Start() {
    if (auto* renderer = gameObject().FindComponent<engine::MeshRenderer>()) renderer->SetEnabled(false);
}

void Spawner::Update() {
    if (!Objectman) return;
    const auto population = runtime().world().FindAllWithTag(Objectman->root.tag).size();
    // Frames also count while the population is full, so a freed place may be filled at once.
    timeSpawn += 1.0f;
    const int pace = timeSpawnMax <= 0 ? kDefaultFrames : timeSpawnMax;
    // A cap of 2.5 allows a spawn at 2 copies but not at 3.
    if (!(enemyCount > static_cast<float>(population)) || timeSpawn < static_cast<float>(pace)) return;
    engine::Random& random = runtime().random();
    const int a = random.Range(-radian, radian);
    const int b = random.Range(-radian, radian);
    const glm::vec3 at =
        transform().position() + glm::vec3(static_cast<float>(a), kDropHeight, static_cast<float>(b));
    if (engine::GameObject* copy = runtime().scenes().Instantiate(*Objectman, at, glm::quat(1, 0, 0, 0))) {
        const float x = copy->transform().localScale().x;
        // Only x is random; y and z both take the copy's former x scale.
        copy->transform().SetLocalScale(glm::vec3(static_cast<float>(random.Range(5, 20)), x, x));
    }
    timeSpawn = 0.0f;
}
