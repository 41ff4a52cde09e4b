#pragma once
// An interceptor: it flies straight at a marker and, on arrival, destroys the marker's parent and itself.
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/scene/scenes.h"

class MoveTowardsTarget : public engine::Behaviour {
  public:
    /// The marker to fly at.
    engine::Ref<engine::GameObject> Target;
    /// Spawned at the marker on arrival.
    const engine::Template* Effect = nullptr;
    /// Units/s.
    float speed = 0.0f;

    void Update() override;

    static constexpr float kArrival = 1.0f;

  private:
    float dist = 0.0f;
};
