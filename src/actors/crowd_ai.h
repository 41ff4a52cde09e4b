#pragma once
// A civilian or a civilian car (tag "Crowd"): it wanders between waypoints, in order or at random, and wears
// the warning material while it stands in a bomber's blast zone.
#include <memory>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/scene/scenes.h"

namespace engine {
class Material;
class MeshRenderer;
class SkinnedMeshRenderer;
}  // namespace engine

class CrowdAI : public engine::Behaviour {
  public:
    /// The civilian is in a blast zone's list.
    bool Registered = false;
    /// Body of a walking civilian.
    engine::Ref<engine::SkinnedMeshRenderer> MuscleSkinnedMesh;
    /// Body of a civilian car.
    engine::Ref<engine::MeshRenderer> CarMaterial;
    /// The crowd member is a car: its material lives on CarMaterial.
    bool car = false;
    /// Worn while inside a blast zone.
    std::shared_ptr<engine::Material> MaterialRed;
    /// The normal material, taken before the first frame.
    std::shared_ptr<engine::Material> MaterialOrignal;
    /// Spawned when the civilian dies.
    const engine::Template* Effect = nullptr;
    /// Turning factor.
    float Rotationspeed = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> patrol;
    /// Units/s.
    float moveSpeed = 0.0f;
    /// Choose waypoints at random instead of in order.
    bool random = true;

    void Start() override;
    void Update() override;

    /// Shows the warning material.
    void YellowMaterial();
    /// Restores the normal material.
    void OrignalMeterial();
    /// The civilian dies in a blast: its effect appears and it is removed.
    void DestroyCrowdObject();

    int currentPoint() const { return Currentpoint; }

  private:
    engine::MeshRenderer* Body() const;
    int NextIndex();

    int Currentpoint = 0;
};
