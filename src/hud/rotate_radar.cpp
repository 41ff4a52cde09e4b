/*
 * The step ignores frame time: 60 frames a second give 60 degrees.
 */
#include "hud/rotate_radar.h"

#include "engine/object/transform.h"

void RotateRadar::Update() {
    transform().Rotate(glm::vec3(0.0f, 1.0f, 0.0f));
}
