#pragma once
// A pad's shoulder buttons step through the weapons: each step presses the next weapon button a finger could
// press now (a weapon still locked in a staged mission has its button hidden and is passed over).
#include <string>
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class Button;
}

class WeaponButtonCycle : public engine::Behaviour {
  public:
    /// The weapon buttons in slot order.
    std::vector<engine::Ref<engine::Button>> Buttons;
    std::string NextKey = "PadRightShoulder";
    std::string PreviousKey = "PadLeftShoulder";

    void Update() override;

  private:
    void Step(int direction);
};
