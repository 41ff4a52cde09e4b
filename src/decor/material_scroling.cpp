/*
 * Derives the texture offset from total game time, not from a running sum, so uneven frames add no
 * drift. At 4 seconds, speed 0.5 and OffsetX 1 give an offset of 2.
 */
#include "decor/material_scroling.h"

#include "engine/object/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/runtime.h"

void MaterialScroling::Start() {
    rend = gameObject().FindComponent<engine::MeshRenderer>();
}

void MaterialScroling::Update() {
    engine::MeshRenderer* renderer = rend.get();
    if (!renderer) return;
    const float t = runtime().clock().time();
    renderer->OwnMaterial().SetMainTextureOffset({t * scrollSpeed * OffsetX, t * scrollSpeed * OffsetY});
}
