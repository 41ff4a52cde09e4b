/*
 * Cancels the parent's roll each frame, using the parent found once at Start.
 */
#include "decor/compensate_rotation.h"

#include "engine/object/transform.h"

void CompensateRotation::Start() {
    t = transform().parent();
}

void CompensateRotation::Update() {
    const engine::Transform* parent = t.get();
    if (!parent) return;
    // A parent rolled to 30 gives -30 here; local pitch and yaw are reset to 0.
    transform().SetLocalEulerAngles({0.0f, 0.0f, -parent->localEulerAngles().z});
}
