#include "decor/sprite_drag_script.h"

#include <spdlog/spdlog.h>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/runtime/runtime.h"

void SpriteDragScript::OnDrag() {
    const glm::vec2 pointer = runtime().input().mousePosition();
    transform().SetPosition({pointer.x, pointer.y, transform().position().z});
}

void SpriteDragScript::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.gameObject();
    spdlog::info("{}", object.tag());
    if (object.CompareTag("Finish")) runtime().Destroy(object);
}
