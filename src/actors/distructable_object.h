#pragma once
// A vehicle, hut or tower that a rocket or missile blast within 20 units breaks into loose burnt pieces.
#include <string>

#include "engine/object/behaviour.h"

namespace engine {
class GameObject;
}

class DistructableObject : public engine::Behaviour {
  public:
    void OnEnable() override;
    void OnDisable() override;

    void DamageHandler(engine::GameObject* BombObj, std::string _tag);
    /// Breaks the object into loose pieces with the mission's burnt look.
    void ChangeMaterial();

    bool broken() const { return isBroken; }
    static constexpr float kBlastReach = 20.0f;

  private:
    bool isBroken = false;
};
