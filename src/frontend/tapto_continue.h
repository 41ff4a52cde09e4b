#pragma once
// The loading scene's choice of where the game goes: the main menu for a player who has started a mission
// before, the first-run scene otherwise. The load it starts is kept for the loading bar.
#include <memory>

#include "engine/object/behaviour.h"

namespace engine {
class KeyValueStore;
class SceneLoadOperation;
}  // namespace engine

class TaptoContinue : public engine::Behaviour {
  public:
    /// The load of the menu or of the first-run scene; empty until LoadMenu ran. Watched by
    /// LoadingPercentage1.
    static inline std::shared_ptr<engine::SceneLoadOperation> async1;

    void Start() override;
    /// Picks the next scene and starts loading it in the background.
    void LoadMenu();

    /// Build index of the scene a first run goes to.
    static constexpr int kFirstRunBuildIndex = 28;

    /// True when the profile holds something the player earned or bought (cleared missions, currencies,
    /// owned models, challenges, ranks...); only the settings and the texts of a picked mission do not count.
    static bool HoldsEarnings(const engine::KeyValueStore& store);
};
