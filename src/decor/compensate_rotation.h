#pragma once
// Keeps its object upright while its parent rolls: a horizon line or a label on a banking aircraft.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class Transform;
}

class CompensateRotation : public engine::Behaviour {
  public:
    void Start() override;
    void Update() override;

  private:
    engine::Ref<engine::Transform> t;
};
