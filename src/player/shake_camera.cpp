/*
 * Start requests one shake from the main camera's shaker, if there is one.
 */
#include "player/shake_camera.h"

#include "engine/facilities/camera_shaker.h"

void ShakeCamera::Start() {
    if (engine::CameraShaker* shaker = engine::CameraShaker::ForMainCamera(runtime()))
        shaker->ShakeOnce(a, b, fadein, fadeout);
}
