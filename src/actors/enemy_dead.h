#pragma once
// The death answer of a ground unit's wreck: it accepts the "OnDead" message and does nothing with it, so
// the message reaches a listener on every unit kind.
#include "engine/object/behaviour.h"

namespace engine {
class GameObject;
}

class EnemyDead : public engine::Behaviour {
  public:
    /// Kept for scene data; nothing pays it.
    int ScoreAdd = 250;

    /// Answers the "OnDead" message; `killer` is the object that made the kill.
    void OnDead(engine::GameObject* killer);
};
