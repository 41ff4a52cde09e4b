#pragma once
// A suicide bomber's blast zone. It keeps the civilians that touch it and paints them in the warning
// material; when the bomber is killed it decides the outcome: civilians inside die and the mission fails, an
// empty zone defuses the bomber, and the last defused bomber wins the mission.
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/schedule/event.h"

class GameManager;

class CheckEffectedCrowd : public engine::Behaviour {
  public:
    using OneBomber_is_Dead = engine::Event<>;

    /// Reset to 0 by every zone at start; not otherwise used.
    static inline int CrowdEffectedCount = 0;
    /// Raised when a bomber other than the last is killed with nobody in its zone.
    static inline OneBomber_is_Dead OneBomber_is_Dead_Event;
    /// The mission manager; when the scene leaves it empty it is found on the object "GameManager".
    engine::Ref<GameManager> GM_Manager;
    /// Civilians now touching the zone.
    std::vector<engine::Ref<engine::GameObject>> Crowd_Array;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    /// A zone moved with its bomber meets civilians through a trigger collider; the rule is the same.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    /// The bomber was killed: the zone decides the outcome.
    void CheckCount();

  private:
    void Entered(engine::GameObject& other);
    void Left(engine::GameObject& other);
};
