#include "hud/radar.h"

#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"

void Radar::Start() {
    line = gameObject().FindComponent<engine::RectTransform>();
}

void Radar::Update() {
    // Negative about the view axis is clockwise on screen.
    if (engine::RectTransform* sweep = line.get())
        sweep->transform().Rotate(glm::vec3(0.0f, 0.0f, -rotationSpeed));
}
