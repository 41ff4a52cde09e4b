#pragma once
// The two flashing lights of an emergency vehicle, alternating about every half second.
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/schedule/routine.h"

class AmbulanceLights : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> Light1;
    engine::Ref<engine::GameObject> Light2;

    void Start() override;
    void LateUpdate() override;

    static constexpr float kFlashSeconds = 0.5f;

  private:
    engine::Routine Flash();

    bool Once = false;
    bool LightBool = false;
};
