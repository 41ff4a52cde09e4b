#pragma once
// A beam (a stretched cylinder) from an anchor to a target that keeps a tank's box collider switched off
// while the anchor stands.
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

class CylenderLookat : public engine::Behaviour {
  public:
    /// The beam's far end.
    engine::Ref<engine::GameObject> Target;
    /// The anchor.
    engine::Ref<engine::GameObject> parentPos;
    /// The tank whose box collider the beam switches off.
    engine::Ref<engine::GameObject> Tank;

    void Start() override;
    void Update() override;

    static constexpr float kThickness = 0.1f;

  private:
    void SetTankCollider(bool enabled);

    float dist = 0.0f;
};
