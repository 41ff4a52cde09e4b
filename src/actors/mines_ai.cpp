/*
 * Sets a mine off on its first contact with a bullet or an ally, and refreshes its visibility
 * every frame. Collisions and triggers share one handler, so the mine works with either kind of
 * collider.
 */
#include "actors/mines_ai.h"

#include "core/vocabulary.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/runtime.h"
#include "player/smooth_mouse_look.h"

void MinesAI::Start() {
    Mesh = gameObject().FindComponent<engine::MeshRenderer>();
}

// The night-vision flag holds the state the next toggle applies, so it reads false while the view is on.
void MinesAI::Update() {
    // Written each frame because the night-vision flag can change at any time; a mine that is not
    // night-only stays hidden in both views.
    if (engine::MeshRenderer* mesh = Mesh.get())
        mesh->SetEnabled(isNighModeOnly && !SmoothMouseLook::NightVision);
}

bool MinesAI::shown() const {
    const engine::MeshRenderer* mesh = Mesh.get();
    return mesh && mesh->enabled();
}

void MinesAI::Touched(const engine::GameObject& other) {
    // goneOff keeps a second contact from spawning another effect.
    if (goneOff || !(other.CompareTag(tags::kBullet) || other.CompareTag(tags::kAlly))) return;
    goneOff = true;
    if (MyDestroyEffect)
        runtime().scenes().Instantiate(*MyDestroyEffect, transform().position(), glm::quat(1, 0, 0, 0));
    runtime().Destroy(gameObject());
}

void MinesAI::OnCollisionEnter(const engine::Collision& collision) {
    Touched(collision.gameObject);
}

void MinesAI::OnTriggerEnter(engine::Collider& other) {
    Touched(other.gameObject());
}
