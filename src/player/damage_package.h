#pragma once
// What the "ApplyDamage" message carries to whatever was hit.
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

struct DamagePackage {
    /// Damage points.
    int Damage = 0;
    /// The object that fired; may be gone by the time the message arrives.
    engine::Ref<engine::GameObject> Owner;
};
