/*
 * Turns queued events into the touch, mouse, key and axis state that the getters report for one
 * frame. BeginFrame first clears what lasts a single frame, then feeds the queue in arrival order
 * through Apply, and last smooths the axes from the keys just applied. Apply hands mouse buttons 0
 * to 2 and motion on to ApplyMouseFinger, which keeps its touch in the same list as real fingers.
 * The device finger table stands outside the queue: binding and releasing change it at once, while
 * touches change in BeginFrame.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/base/game_math.h"

namespace engine {
namespace {

// Axis smoothing as players know it: about a fifth of a second to full deflection, snapping back on reversal.
constexpr float kAxisSensitivity = 3.0f;
constexpr float kAxisGravity = 3.0f;

// The step handed to MoveTowards scales with frame time: 3 per second over a 0.1 s frame is 0.3.
float SmoothAxis(float current, float target, float deltaSeconds) {
    // On reversal the old deflection is dropped, so going from -0.6 towards 1 starts at 0.
    if (target != 0.0f && current * target < 0.0f) current = 0.0f;
    const float rate = target == 0.0f ? kAxisGravity : kAxisSensitivity;
    return MoveTowards(current, target, rate * deltaSeconds);
}

}  // namespace

void Input::BeginFrame(float deltaSeconds) {
    // Ended touches lived for one frame; the rest become stationary until moved again.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        // Moves add to the delta during a frame, so it has to start from zero.
        touch.deltaPosition = glm::vec2(0.0f);
    }
    // Down and up flags are cleared before the queue runs, or the edges set by this frame's events
    // would be lost. The held flag carries over.
    for (ButtonState& button : mouseButtons_)
        button.down = button.up = false;
    mouseScrollDelta_ = glm::vec2(0.0f);
    for (auto& [name, state] : keys_)
        state.down = state.up = false;

    // A finger that goes down and up within one frame still shows as began; its end comes next frame.
    while (!queued_.empty()) {
        // This refers into the queue, so the event is applied before pop_front destroys it.
        const InputEvent& event = queued_.front();
        if (event.kind == InputEvent::Kind::TouchUp) {
            const Touch* touch = FindTouch(event.id);
            // Stopping here leaves this event and all behind it queued, which keeps their order. A
            // tap shows Began in this frame; in the next it turns Stationary, the up makes it
            // Ended, and the frame after removes it.
            if (touch && touch->phase == TouchPhase::Began) break;
        }
        if (event.kind == InputEvent::Kind::MouseUp && event.id == 0 && mouseFinger_) {
            const Touch* touch = FindTouch(kMouseFingerId);
            if (touch && touch->phase == TouchPhase::Began) break;
        }
        Apply(event);
        queued_.pop_front();
    }

    // Runs after the queue so that a key pressed in this frame already counts.
    horizontal_ = SmoothAxis(horizontal_, GetAxisRaw("Horizontal"), deltaSeconds);
    vertical_ = SmoothAxis(vertical_, GetAxisRaw("Vertical"), deltaSeconds);
}

void Input::Apply(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    switch (event.kind) {
        case Kind::TouchDown: {
            // With the flag cleared, later mouse motion and release leave the real finger that now
            // has this id alone.
            if (event.id == kMouseFingerId) mouseFinger_ = false;
            // A down for an id still listed replaces the old touch, so an id has one entry.
            touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                          [&](const Touch& t) { return t.fingerId == event.id; }),
                           touches_.end());
            touches_.push_back(Touch{event.id, event.position, glm::vec2(0.0f), TouchPhase::Began});
            break;
        }
        case Kind::TouchMove:
            for (Touch& touch : touches_) {
                if (touch.fingerId != event.id) continue;
                // Several moves in a frame add up: 10 to 14 to 20 gives a delta of 10.
                touch.deltaPosition += event.position - touch.position;
                touch.position = event.position;
                // Began outlasts moves in the same frame, so game code sees the start of the
                // touch.
                if (touch.phase != TouchPhase::Began) touch.phase = TouchPhase::Moved;
            }
            break;
        case Kind::TouchUp:
            for (Touch& touch : touches_) {
                if (touch.fingerId != event.id) continue;
                touch.deltaPosition += event.position - touch.position;
                touch.position = event.position;
                touch.phase = TouchPhase::Ended;
            }
            break;
        case Kind::MouseDown:
        case Kind::MouseUp: {
            mousePosition_ = event.position;
            // Guards the three-element array; the position above is taken for other buttons too.
            if (event.id < 0 || event.id > 2) break;
            ButtonState& button = mouseButtons_[event.id];
            // Read before held changes, because ApplyMouseFinger needs to know whether this press
            // is a fresh one.
            const bool wasHeld = button.held;
            const bool down = event.kind == Kind::MouseDown;
            // Edges come from changes only, so a repeated down sets nothing. A press and release
            // in one frame leave down and up both true and held false.
            if (down && !button.held) button.down = true;
            if (!down && button.held) button.up = true;
            button.held = down;
            ApplyMouseFinger(event, wasHeld);
            break;
        }
        case Kind::MouseMove:
            mousePosition_ = event.position;
            ApplyMouseFinger(event, mouseButtons_[0].held);
            break;
        case Kind::MouseWheel:
            mouseScrollDelta_ += event.position;
            break;
        case Kind::KeyDown:
        case Kind::KeyUp: {
            // The first event for a key creates its entry in the released state.
            ButtonState& key = keys_[event.key];
            const bool down = event.kind == Kind::KeyDown;
            if (down && !key.held) key.down = true;
            if (!down && key.held) key.up = true;
            key.held = down;
            break;
        }
    }
}

// The left button is a finger: down makes it, motion while held moves it, up lifts it.
void Input::ApplyMouseFinger(const InputEvent& event, bool wasHeld) {
    using Kind = InputEvent::Kind;
    if (event.kind == Kind::MouseDown) {
        // Only a fresh press of the left button makes a finger, and a touch already listed under
        // the id keeps it.
        if (event.id != 0 || wasHeld || FindTouch(kMouseFingerId)) return;
        touches_.push_back(Touch{kMouseFingerId, event.position, glm::vec2(0.0f), TouchPhase::Began});
        mouseFinger_ = true;
        return;
    }
    // Motion passes this test whenever the mouse finger is down; a release counts only for the
    // left button.
    if (!mouseFinger_ || (event.kind == Kind::MouseUp && event.id != 0)) return;
    for (Touch& touch : touches_) {
        if (touch.fingerId != kMouseFingerId) continue;
        touch.deltaPosition += event.position - touch.position;
        touch.position = event.position;
        if (event.kind == Kind::MouseUp) {
            touch.phase = TouchPhase::Ended;
        } else if (touch.phase != TouchPhase::Began) {
            touch.phase = TouchPhase::Moved;
        }
    }
    if (event.kind == Kind::MouseUp) mouseFinger_ = false;
}

int Input::BindDeviceFinger(int64_t deviceFinger) {
    if (const int bound = FindDeviceFinger(deviceFinger); bound >= 0) return bound;
    // Both places must be searched: a lifted finger can still be listed after its binding is gone,
    // and a bound finger may have its down still queued.
    auto taken = [&](int id) {
        if (FindTouch(id)) return true;
        for (const auto& [device, used] : deviceFingers_) {
            if (used == id) return true;
        }
        return false;
    };
    int id = 0;
    // Id 0 is also passed over while the left button is held. With 0 skipped and 1 bound, the new
    // finger gets 2.
    while (taken(id) || (id == kMouseFingerId && mouseButtons_[0].held))
        ++id;
    deviceFingers_[deviceFinger] = id;
    return id;
}

int Input::FindDeviceFinger(int64_t deviceFinger) const {
    const auto it = deviceFingers_.find(deviceFinger);
    return it == deviceFingers_.end() ? -1 : it->second;
}

void Input::ReleaseDeviceFinger(int64_t deviceFinger) {
    // Only the binding goes; the touch stays listed until its own up event has been applied.
    deviceFingers_.erase(deviceFinger);
}

const Touch* Input::FindTouch(int fingerId) const {
    for (const Touch& touch : touches_) {
        // The pointer leads into touches_, so it must not be kept past the next BeginFrame, which
        // may erase or add elements.
        if (touch.fingerId == fingerId) return &touch;
    }
    return nullptr;
}

bool Input::GetMouseButton(int button) const {
    return button >= 0 && button < 3 && mouseButtons_[button].held;
}
bool Input::GetMouseButtonDown(int button) const {
    return button >= 0 && button < 3 && mouseButtons_[button].down;
}
bool Input::GetMouseButtonUp(int button) const {
    return button >= 0 && button < 3 && mouseButtons_[button].up;
}

const Input::ButtonState* Input::FindKey(std::string_view key) const {
    // The map's transparent comparison finds a string_view without building a string, and asking
    // for an unseen key adds no entry.
    auto it = keys_.find(key);
    return it == keys_.end() ? nullptr : &it->second;
}

bool Input::GetKey(std::string_view key) const {
    const ButtonState* state = FindKey(key);
    return state && state->held;
}
bool Input::GetKeyDown(std::string_view key) const {
    const ButtonState* state = FindKey(key);
    return state && state->down;
}
bool Input::GetKeyUp(std::string_view key) const {
    const ButtonState* state = FindKey(key);
    return state && state->up;
}

float Input::GetAxisRaw(std::string_view axis) const {
    // Opposite keys cancel to 0, while two keys for the same side still count once.
    auto pair = [&](std::string_view negative, std::string_view altNegative, std::string_view positive,
                    std::string_view altPositive) {
        float value = 0.0f;
        if (GetKey(negative) || GetKey(altNegative)) value -= 1.0f;
        if (GetKey(positive) || GetKey(altPositive)) value += 1.0f;
        return value;
    };
    // Keys and stick add before clamping: Right with the stick at 0.5 gives 1, Left with the same
    // stick gives -0.5.
    if (axis == "Horizontal") return std::clamp(pair("Left", "A", "Right", "D") + padStick_.x, -1.0f, 1.0f);
    if (axis == "Vertical") return std::clamp(pair("Down", "S", "Up", "W") + padStick_.y, -1.0f, 1.0f);
    return 0.0f;
}

// Returns the value stored by BeginFrame, so it stays the same through the frame; unknown names
// give 0.
float Input::GetAxis(std::string_view axis) const {
    if (axis == "Horizontal") return horizontal_;
    if (axis == "Vertical") return vertical_;
    return 0.0f;
}

}  // namespace engine
