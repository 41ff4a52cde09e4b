#pragma once
// A building whose parts near a rocket or missile blast turn burnt; the building stays whole.
#include <string>

#include <glm/glm.hpp>

#include "engine/object/behaviour.h"

namespace engine {
class GameObject;
}

class DistructibleBuildings : public engine::Behaviour {
  public:
    void OnEnable() override;
    void OnDisable() override;

    void DamageHandler(engine::GameObject* BombObj, std::string _tag);
    /// Burns every part within 10 units of the last blast.
    void ChangeMaterial();

    static constexpr float kBlastReach = 10.0f;

  private:
    glm::vec3 BombPos{0.0f};
};
