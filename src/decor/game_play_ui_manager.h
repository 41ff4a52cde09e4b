#pragma once
// The mission HUD's way to its mission manager.
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

class GameManager;

class GamePlayUIManager : public engine::Behaviour {
  public:
    engine::Ref<::GameManager> GameManager;
};
