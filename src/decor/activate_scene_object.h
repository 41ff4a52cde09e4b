#pragma once
// Switches an object on when a scene event (an animation's end, a button) calls ActivatMe.
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

namespace engine {
class Transform;
}

class ActivateSceneObject : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> MySceneObject;
    /// Kept for scenes that fill them; nothing reads them.
    engine::Ref<engine::GameObject> Effect;
    engine::Ref<engine::Transform> Orign;

    void ActivatMe();
};
