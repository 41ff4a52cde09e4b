#pragma once
// Mutes and unmutes the audio source on its own object (the menu music).
#include "engine/object/behaviour.h"

class Sound_Manager : public engine::Behaviour {
  public:
    void Sound_OFF();
    void Sound_on();
};
