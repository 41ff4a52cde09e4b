#pragma once
// The rate-the-game request: shown each time the menu starts until the player chose to rate.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class GameObject;
}

class PopupsScript : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> Popsuppanel;

    void Start() override;
    void Update() override;
    /// "Later": hidden now, asked again the next time the menu starts.
    void DisablePopsuppanel();
    /// Opens the game's store page; the request is not shown again.
    void RateUs();
};
