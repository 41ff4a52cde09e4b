/*
 * Two routines start each other: RandomRotate picks a time and an angle, and TweenTo turns the
 * element there and starts RandomRotate again. The angle lives in a member, so each swing begins
 * where the last one left off.
 */
#include "frontend/rotate_ui.h"

#include <glm/glm.hpp>

#include "engine/base/game_math.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/runtime.h"

void RotateUI::OnEnable() {
    StartRoutine(RandomRotate());
}

engine::Routine RotateUI::RandomRotate() {
    const float duration = runtime().random().Range(minDelay, maxDelay);
    const float swing = runtime().random().Range(-maxAngle, maxAngle);
    StartRoutine(TweenTo(currentAngle, currentAngle + swing, duration));
    co_return;
}

engine::Routine RotateUI::TweenTo(float _startAngle, float _endAngle, float _time) {
    float i = 0.0f;
    // A 0.5 second swing gives rate 2, so a 0.1 second frame adds 0.2 to i. The time must not be
    // zero; minDelay sees to that.
    const float rate = 1.0f / _time;
    do {
        i += runtime().clock().deltaTime() * rate;
        // Clamped so that a long last frame stops at the end angle.
        currentAngle = engine::LerpAngle(_startAngle, _endAngle, glm::clamp(i, 0.0f, 1.0f));
        transform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, currentAngle));
        co_await engine::NextFrame();
    } while (i < 1.0f);
    // Each swing starts the next one, so the element never rests.
    StartRoutine(RandomRotate());
}
