#pragma once
// The loading screen's title: the game's name, set on the label of its own object.
#include "engine/object/behaviour.h"

class LoadingGameName : public engine::Behaviour {
  public:
    void Start() override;

    static constexpr const char* kGameName = "VALKORETH";
};
