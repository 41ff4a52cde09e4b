/*
 * Polls the tower each frame and, once it is destroyed, declares a win that follows by delay.
 */
#include "missions/level8_manager.h"

void Level8Manager::Update() {
    if (!armed() || !IsDestroyed(Tower)) return;
    Declare({Step::StopOwnSound, Step::StopRocketFire, Step::StopEnemies, Step::HideBriefing, Step::WinSound,
             Step::NoGlassCracks},
            {Outcome::Won, Via::Delay, "LevelComplete"});
}
