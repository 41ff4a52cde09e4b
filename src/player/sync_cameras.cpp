/*
 * Copies the followed camera's world X, Z and yaw onto this object each frame; without a camera
 * the pose stays as it was.
 */
#include "player/sync_cameras.h"

#include "engine/object/transform.h"

void SyncCameras::Update() {
    const engine::Transform* main = cam.get();
    if (!main) return;
    engine::Transform& self = transform();
    const glm::vec3 followed = main->position();
    self.SetPosition(glm::vec3(followed.x, self.position().y, followed.z));
    const glm::vec3 own = self.localEulerAngles();
    self.SetLocalEulerAngles(glm::vec3(own.x, main->eulerAngles().y, own.z));
}
