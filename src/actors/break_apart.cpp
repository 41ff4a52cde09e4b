/*
 * Detaches an object's rendered parts into separate physics bodies and hands each to a painter, a
 * role that Burn can fill.
 */
#include "actors/break_apart.h"

#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

void BreakApart(engine::GameObject& object, const std::function<void(engine::MeshRenderer&)>& paint) {
    for (engine::MeshRenderer* part : object.FindComponentsInChildren<engine::MeshRenderer>(true)) {
        engine::GameObject& piece = part->gameObject();
        engine::Rigidbody* body = piece.FindComponent<engine::Rigidbody>();
        // A part that already has a rigidbody keeps it, so the mass and drag below overwrite its
        // settings instead of landing on a second body.
        if (!body) body = &piece.AddComponent<engine::Rigidbody>();
        piece.AddComponent<engine::MeshCollider>();
        body->SetMass(20000.0f);
        body->SetAngularDrag(0.5f);
        body->SetDrag(1.0f);
        piece.transform().SetParent(nullptr, true);
        paint(*part);
    }
}

void Burn(engine::MeshRenderer& part) {
    const GameManager* manager = GameManager::instance.get();
    // With no mission manager the part keeps its look; shader and texture are applied
    // independently, so either may be unset.
    if (!manager) return;
    engine::Material& material = part.OwnMaterial();
    if (manager->DestroyedShader) material.SetShader(manager->DestroyedShader);
    if (manager->DestroyedTexture) material.SetTexture("_BlendTex", manager->DestroyedTexture);
}
