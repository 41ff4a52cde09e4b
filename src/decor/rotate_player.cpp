#include "decor/rotate_player.h"

#include <fmt/format.h>

#include "engine/base/game_math.h"
#include "engine/object/transform.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/text.h"

void RotatePlayer::Start() {
    value = transform().eulerAngles().y;
    vec = {0.0f, 1.0f, 0.0f};
}

void RotatePlayer::Update() {
    const float frame = runtime().clock().deltaTime();
    deltaTime += (frame - deltaTime) * 0.1f;
    if (engine::Text* label = FPS_text.get()) label->text = fmt::format("{}", 1.0f / deltaTime);
    // Yaw wraps at 0 and 360; the swing is measured from the start yaw, either way round.
    const float swing = engine::DeltaAngle(value, transform().eulerAngles().y);
    if (swing > 10.0f || swing < -10.0f) vec = -vec;
    transform().Rotate(vec * frame, /*inWorld=*/true);
    if (engine::Transform* weapon = Weapon.get()) weapon->SetRotation(transform().rotation());
}
