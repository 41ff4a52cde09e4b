#pragma once
// Cracks in the glass of the drone's camera: each hit on the drone shows the next crack, and once `Limit`
// cracks are showing the next hit shows the screen effect instead, once per mission.
#include <vector>

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

class GlassTexture : public engine::Behaviour {
  public:
    /// The cracks in the order hits show them; Start takes them from the in-mission menus when these have
    /// some.
    std::vector<engine::Ref<engine::GameObject>> ScratchEffects;
    /// Shown by the hit after `Limit` cracks.
    engine::Ref<engine::GameObject> TvScreenEffect;
    /// The screen effect may still come; mission scripts clear it to keep the effect away.
    static inline bool once = false;
    int Limit = 0;

    void Start() override;
    /// A hit on the drone.
    void Scratch();

  private:
    int count = 0;
};
