#pragma once
// What every damaging projectile shares: the effect it leaves, who fired it, how hard it hits and what it may
// hurt. Launchers fill Owner and TargetTag when they spawn it.
#include <string>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/scene/scenes.h"

class DamageBase : public engine::Behaviour {
  public:
    /// Spawned when the projectile activates on its timer; surface hits replace it with their own effect.
    const engine::Template* Effect = nullptr;
    /// Seconds before a spawned effect is destroyed.
    float LifeTimeEffect = 3.0f;
    engine::Ref<engine::GameObject> Owner;
    /// Damage points sent with "ApplyDamage".
    int Damage = 20;
    std::vector<std::string> TargetTag{"Enemy"};
};
