/*
 * Turns stick, d-pad and tap key into a pointer that presses things by pushing touch events into
 * the shared input. Update settles whether the pointer shows before moving it, and while it is
 * hidden neither its position changes nor a tap goes out. The position is kept between frames, so
 * a pointer that returns appears where it was left.
 */
#include "hud/pad_cursor.h"

#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/rect_transform.h"

bool PadCursor::IsPlaying() {
    return GameManager::instance && GameManager::StartMission && !GameManager::GamePaused &&
           !GameManager::GameOver && !GameManager::LevelCleared;
}

// Screen pixels grow downward; stick and d-pad up move the pointer up.
glm::vec2 PadCursor::Movement() const {
    // The axes are clamped separately: stick and d-pad held together still give 1 on an axis, but
    // a full diagonal of 1, 1 is about 1.4 long and so faster.
    const engine::Input& input = runtime().input();
    glm::vec2 move(input.padStick().x, -input.padStick().y);
    if (input.GetKey("PadLeft")) move.x -= 1.0f;
    if (input.GetKey("PadRight")) move.x += 1.0f;
    if (input.GetKey("PadUp")) move.y -= 1.0f;
    if (input.GetKey("PadDown")) move.y += 1.0f;
    return glm::clamp(move, glm::vec2(-1.0f), glm::vec2(1.0f));
}

bool PadCursor::SomeoneElseTouched() const {
    for (const engine::Touch& touch : runtime().input().touches()) {
        if (touch.fingerId != kPadFingerId && touch.phase == engine::TouchPhase::Began) return true;
    }
    return false;
}

void PadCursor::Update() {
    engine::Input& input = runtime().input();
    const glm::vec2 screen(input.screenSize());
    // A negative x marks a pointer not yet placed. It starts mid-screen, 960, 540 on a 1920 by
    // 1080 window, and the clamp below keeps x from going negative again.
    if (pixel_.x < 0.0f) pixel_ = screen * 0.5f;
    const glm::vec2 move = Movement();
    // The press that brings the pointer up only shows where it is.
    const bool wasShown = shown_;
    const bool mouseMoved = input.mousePosition() != lastMouse_;
    lastMouse_ = input.mousePosition();
    // Hiding is tested first, so it wins over pad input in the same frame.
    if (IsPlaying() || mouseMoved || SomeoneElseTouched()) {
        shown_ = false;
    } else if (move != glm::vec2(0.0f) || input.GetKeyDown(TapKey)) {
        shown_ = true;
    }
    engine::RectTransform* pointer = Pointer.get();
    if (pointer) pointer->gameObject().SetActive(shown_);
    if (!shown_) return;
    // Menus and pause panels run with the game clock all but stopped.
    pixel_ =
        glm::clamp(pixel_ + move * speed * runtime().clock().unscaledDeltaTime(), glm::vec2(0.0f), screen);
    if (pointer) pointer->SetScreenPosition(pixel_);
    if (wasShown && input.GetKeyDown(TapKey)) {
        // Down and up share one pixel, making a tap without a drag. The finger id keeps
        // SomeoneElseTouched from taking it for a real finger and hiding the pointer.
        input.Push({engine::InputEvent::Kind::TouchDown, kPadFingerId, pixel_, {}});
        input.Push({engine::InputEvent::Kind::TouchUp, kPadFingerId, pixel_, {}});
    }
}
