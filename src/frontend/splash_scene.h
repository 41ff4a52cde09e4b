#pragma once
// The first screen of the game. Its intro animation calls LoadScene when it is over; half a second later the
// loading scene starts to load in the background.
#include "engine/object/behaviour.h"
#include "engine/schedule/routine.h"

class SplashScene : public engine::Behaviour {
  public:
    /// Starts LoadNext.
    void LoadScene();
    /// Waits, then loads the next build index in the background.
    engine::Routine LoadNext();

    static constexpr float kWaitSeconds = 0.5f;
};
