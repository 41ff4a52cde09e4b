#pragma once
// A trigger volume that wins or loses the mission when objects of the right tag arrive, optionally only
// together with a kill count, and that can also lose it once too many friendly units are gone. Each goal
// fires at most once.
#include <string>

#include "engine/object/behaviour.h"

class CompleteFailTrigger : public engine::Behaviour {
  public:
    /// Completion needs AdditionalKills kills as well as an arrival.
    bool AdditionalCompletionGoal = false;
    int AdditionalKills = 0;
    /// The mission is lost once AdditionalFriendsKilled friendly units are gone.
    bool AdditionalLevelFailCriteria = false;
    int AdditionalFriendsKilled = 0;
    /// Arrivals tagged CompleteTag can complete the mission.
    bool LevelComplete = false;
    /// Arrivals tagged FailTag fail it.
    bool LevelFail = false;
    std::string CompleteTag;
    std::string FailTag;

    void OnTriggerEnter(engine::Collider& other) override;
    void Update() override;

    /// The arrival half of a two-part goal has happened.
    bool firstConditionMet() const { return FirstConditionMet; }

    /// The tint a "Selector" zone takes when a FailTag object enters it.
    static constexpr const char* kTintProperty = "_TintColor";

  private:
    bool FirstConditionMet = false;
};
