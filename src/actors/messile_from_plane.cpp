/*
 * Flies a missile to an aim point set at launch and blows it up on contact. Start reads the
 * target's position once and scatters it, so a target that moves afterwards is not followed.
 * LateUpdate steps and turns the missile toward that point, while a repeating call shifts the
 * point's height. Collisions and triggers end in one shared handler, which settles damage,
 * explosion and removal.
 */
#include "actors/messile_from_plane.h"

#include <spdlog/spdlog.h>

#include "actors/freind_tank_ai.h"
#include "core/vocabulary.h"
#include "engine/base/game_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/runtime/runtime.h"

// The drawn number's parity picks the sign: 3 gives 30, 4 gives -40 and 0 gives 0. The scatter
// therefore reaches about ten times TargetRadius in units, and a radius of 0 or less turns it off.
int messile_from_plane::ScatterOffset() {
    if (TargetRadius <= 0) return 0;
    const int a = runtime().random().Range(0, TargetRadius);
    return a % 2 == 1 ? 10 * a : -10 * a;
}

int messile_from_plane::Get_X_offSet() {
    return ScatterOffset();
}

int messile_from_plane::Get_Z_offSet() {
    return ScatterOffset();
}

void messile_from_plane::Start() {
    if (parent_obj) {
        engine::Collider* launcher = parent_obj->FindComponent<engine::Collider>();
        engine::Collider* own = gameObject().FindComponent<engine::Collider>();
        if (launcher && own) runtime().physics().IgnoreCollision(*launcher, *own);
    }
    if (target_of_M_plane) {
        const glm::vec3 target = target_of_M_plane->transform().position();
        const int x = ScatterOffset();
        const int z = ScatterOffset();
        temp_transform =
            glm::vec3(target.x + static_cast<float>(x), target.y - static_cast<float>(Get_Y_offSet()),
                      target.z + static_cast<float>(z));
    } else {
        // Without a target the missile flies on along its nose rather than to the world origin.
        temp_transform = transform().position() + transform().forward() * 1000.0f;
    }
    InvokeRepeating("get_y_pos", 0.5f, 0.5f);
}

int messile_from_plane::Get_Y_offSet() {
    const auto hit = runtime().physics().Raycast(transform().position(), transform().forward());
    if (!hit || hit->CompareTag(tags::kPlayer)) return 0;
    return -5;
}

void messile_from_plane::get_y_pos() {
    y_value = Get_Y_offSet();
    // Corrections add up: an obstacle ahead on four calls in a row lowers the aim by 20 units.
    temp_transform.y += static_cast<float>(y_value);
}

void messile_from_plane::LateUpdate() {
    transform().SetPosition(
        engine::MoveTowards(transform().position(), temp_transform, speed * runtime().clock().deltaTime()));
    const glm::vec3 offset = temp_transform - transform().position();
    // At the aim point the offset is zero and gives no direction, so the last rotation is kept.
    if (glm::dot(offset, offset) > 0.0f) transform().SetRotation(engine::LookRotation(offset));
}

void messile_from_plane::OnCollisionEnter(const engine::Collision& collision) {
    Touched(collision.gameObject);
}

void messile_from_plane::OnTriggerEnter(engine::Collider& other) {
    Touched(other.gameObject());
}

void messile_from_plane::Touched(const engine::GameObject& other) {
    spdlog::debug("messile collided with {}", other.tag());
    // once_destroyed lets one counted contact through, so touching two objects spawns a single
    // explosion.
    if (other.CompareTag(tags::kEnemyMessile) || other.CompareTag(tags::kAirCraft) || once_destroyed) return;
    if (target_of_M_plane && other.CompareTag(tags::kMydrone)) {
        // The unit aimed at takes the damage, whichever "mydrone" object was struck.
        if (auto* unit = target_of_M_plane->FindComponent<FreindTankAI>()) unit->TakeMessileDamage();
    }
    if (Explosion) runtime().scenes().Instantiate(*Explosion, transform().position(), transform().rotation());
    runtime().Destroy(gameObject());
    once_destroyed = true;
}
