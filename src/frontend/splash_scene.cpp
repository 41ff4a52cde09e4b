/*
 * Waits out a short delay in a routine, then loads the build index after the active scene's.
 */
#include "frontend/splash_scene.h"

#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"
#include "frontend/scene_loads.h"

void SplashScene::LoadScene() {
    StartRoutine(LoadNext());
}

engine::Routine SplashScene::LoadNext() {
    co_await engine::Wait(kWaitSeconds);
    LoadBuildIndexAsync(runtime(), runtime().scenes().activeScene().index + 1);
}
