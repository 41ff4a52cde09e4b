#pragma once
// The completed-count label of the end menus: "completed/total" challenges of the selected mission, written
// when the mission manager handles the outcome.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class Text;
}

class SetValueChallegesCom : public engine::Behaviour {
  public:
    void Start() override;
    /// Writes "CompletedChallenges"/"TotalChallenges" of the selected mission, e.g. 2/3 (0/0 without any).
    void Challenges();

  private:
    engine::Ref<engine::Text> myText;
};
