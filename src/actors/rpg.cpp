/*
 * Steers a rocket through two scene targets and handles its interception by tap. Each frame the
 * tap test runs first, so it still works after the turn to the second target, when the rest of
 * Update is skipped. An interception stops the rocket's own flight and sends interceptors at its
 * marker; their arrival is what destroys it. The once flag covers the turn and once1 the
 * interception.
 */
#include "actors/rpg.h"

#include <glm/glm.hpp>

#include "actors/move_towards_target.h"
#include "core/vocabulary.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/runtime/runtime.h"
#include "hud/create_my_icons_on_map.h"
#include "player/mover_missile.h"

void RPG::Start() {
    dist = 0.0f;
    once = true;
    Target1 = runtime().FindObject(names::kTarget1);
    Target2 = runtime().FindObject(names::kTarget2);
    MainMenu = runtime().FindObject(names::kMainMenu);
    if (auto* flight = gameObject().FindComponent<MoverMissile>()) flight->Target = Target1;
}

void RPG::Update() {
    Casting();
    if (!once || !Target1) return;
    dist = glm::distance(transform().position(), Target1->transform().position());
    if (dist < kTurnDistance) {
        // From here on Target1 is no longer measured, so the turn happens once.
        if (auto* flight = gameObject().FindComponent<MoverMissile>()) flight->Target = Target2;
        once = false;
    }
}

// Casts a ray from the screen point and accepts a hit on any object tagged as a rocket. Every
// rocket runs this test for itself, which is how one tap reaches them all.
bool RPG::TappedARocket() const {
    engine::Camera* camera = engine::Camera::main(runtime());
    if (!camera) return false;
    auto hitsRocket = [&](const glm::vec2& screenPoint) {
        const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
        const auto hit = runtime().physics().Raycast(ray.origin, ray.direction, kTapRayLength);
        return hit && hit->CompareTag(tags::kRPG);
    };
    const engine::Input& input = runtime().input();
    bool tapped = false;
    for (const engine::Touch& touch : input.touches()) {
        // Only the frame in which a touch begins counts, so a finger held down does not tap again.
        if (touch.phase == engine::TouchPhase::Began && hitsRocket(touch.position)) tapped = true;
    }
    // The mouse is read only when there are no touches.
    if (input.touchCount() == 0 && input.GetMouseButtonDown(1)) tapped = hitsRocket(input.mousePosition());
    return tapped;
}

void RPG::Casting() {
    if (!TappedARocket()) return;
    if (once1) Intercept();
    RemoveMarkers();
}

void RPG::Intercept() {
    // The flight is switched off and the body frozen, so the rocket holds still while the
    // interceptors approach.
    if (auto* flight = gameObject().FindComponent<MoverMissile>()) flight->SetEnabled(false);
    if (auto* body = gameObject().FindComponent<engine::Rigidbody>()) {
        body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    }
    for (const auto& point : {point1, point2}) {
        // A missing launch point costs only its own interceptor; the other one still starts.
        if (!point || !Messile) continue;
        engine::GameObject* interceptor =
            runtime().scenes().Instantiate(*Messile, point->transform().position(), glm::quat(1, 0, 0, 0));
        if (!interceptor) continue;
        if (auto* homing = interceptor->FindComponent<MoveTowardsTarget>()) homing->Target = Target;
    }
    once1 = false;
}

// Runs on a tap and again when the rocket is disabled, so each icon is checked before it is
// destroyed.
void RPG::RemoveMarkers() {
    if (CreateMyIconsOnMap* icons = gameObject().FindComponent<CreateMyIconsOnMap>()) {
        if (icons->targetIcon) runtime().Destroy(*icons->targetIcon);
        if (icons->targetArrow) runtime().Destroy(*icons->targetArrow);
    }
}

void RPG::OnDisable() {
    RemoveMarkers();
}
