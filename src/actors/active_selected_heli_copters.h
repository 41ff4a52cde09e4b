#pragma once
// A group of enemy helicopters that come in one at a time, each as its predecessor dies, and the list of
// friendly units they may attack.
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

class ActiveSelectedHeliCopters : public engine::Behaviour {
  public:
    /// The group of the current scene.
    static inline engine::Ref<ActiveSelectedHeliCopters> instance;
    /// Index of the helicopter now active, 0 at first; it only grows.
    int counter = 0;
    /// The helicopters in order of appearance; the scene activates the first.
    std::vector<engine::Ref<engine::GameObject>> Heli;
    /// The friendly units the helicopters may attack.
    std::vector<engine::Ref<engine::GameObject>> MultipleTargetsFOrDrone;

    void Awake() override;
    /// A helicopter of the group died: the next one comes in.
    void ActiveHeliNumber();
    /// A friendly unit died: it leaves the list, and the active helicopter picks anew a second later.
    void RemoveTargetFromList(engine::GameObject* obj);
    /// The active helicopter draws a new target from the list ("ChangeTarget", called by name).
    void ChangeTarget();
    /// A random live unit of the list, or null when none is left.
    engine::GameObject* DrawTarget();
};
