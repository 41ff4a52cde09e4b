#pragma once
// Input state for one frame: touches, the mouse, keys and the two movement axes. Events (from the platform or
// injected by automation) queue up and are applied together at the start of the next frame, so every hook of
// a frame sees the same state. Screen positions are pixels with the origin at the top left, y down.
// The left mouse button also acts as one finger (kMouseFingerId), so touch-driven controls work with a mouse.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    /// Movement since the previous frame, in pixels.
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

struct InputEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        MouseDown,
        MouseUp,
        MouseMove,
        KeyDown,
        KeyUp,
        MouseWheel
    };
    Kind kind = Kind::MouseMove;
    int id = 0;                // finger id or mouse button (0 left, 1 right, 2 middle)
    glm::vec2 position{0.0f};  // pixels; for MouseWheel the notches turned (x right, y away from the player)
    std::string key;           // key name for key events: "Escape", "Space", "Left", "A", "1" ...
};

class Input {
  public:
    /// The finger the left mouse button makes. Not -1, which the game's finger trackers use for "none".
    static constexpr int kMouseFingerId = 0;

    /// Queues an event for the next frame.
    void Push(InputEvent event) { queued_.push_back(std::move(event)); }
    /// Applies the queued events; called once at the start of each frame.
    void BeginFrame(float deltaSeconds);

    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch* FindTouch(int fingerId) const;

    glm::vec2 mousePosition() const { return mousePosition_; }
    /// Held this frame.
    bool GetMouseButton(int button) const;
    /// Went down (or up) during the events of this frame.
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    /// Notches the mouse wheel turned during this frame's events: x to the right, y away from the player.
    glm::vec2 mouseScrollDelta() const { return mouseScrollDelta_; }

    bool GetKey(std::string_view key) const;
    bool GetKeyDown(std::string_view key) const;
    bool GetKeyUp(std::string_view key) const;
    /// "Horizontal" (Left/Right, A/D, a pad's left stick) and "Vertical" (Down/Up, S/W, the stick), smoothed
    /// toward the raw value.
    float GetAxis(std::string_view axis) const;
    /// The same without smoothing: -1, 0 or 1 from keys, plus the stick, within [-1, 1].
    float GetAxisRaw(std::string_view axis) const;
    /// A pad's left stick, -1..1 each way, y up; zero when no pad is held.
    void SetPadStick(glm::vec2 stick) { padStick_ = stick; }
    glm::vec2 padStick() const { return padStick_; }

    /// A small finger id for a device's own finger identity (SDL's are large numbers): the lowest id that no
    /// finger and no other device finger holds, kept until ReleaseDeviceFinger.
    int BindDeviceFinger(int64_t deviceFinger);
    /// The id bound to a device finger, or -1 when it is not bound.
    int FindDeviceFinger(int64_t deviceFinger) const;
    void ReleaseDeviceFinger(int64_t deviceFinger);

    /// Pixel size of the screen the positions refer to.
    glm::ivec2 screenSize() const { return screenSize_; }
    void SetScreenSize(glm::ivec2 size) { screenSize_ = size; }

  private:
    struct ButtonState {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    void Apply(const InputEvent& event);
    void ApplyMouseFinger(const InputEvent& event, bool wasHeld);
    const ButtonState* FindKey(std::string_view key) const;

    std::deque<InputEvent> queued_;
    std::vector<Touch> touches_;
    std::map<int, glm::vec2> previousTouchPositions_;
    glm::vec2 mousePosition_{0.0f};
    glm::vec2 mouseScrollDelta_{0.0f};
    ButtonState mouseButtons_[3];
    std::map<std::string, ButtonState, std::less<>> keys_;
    float horizontal_ = 0.0f;
    float vertical_ = 0.0f;
    glm::vec2 padStick_{0.0f};
    glm::ivec2 screenSize_{1280, 720};
    std::map<int64_t, int> deviceFingers_;
    // The mouse-made finger is down (a real finger that takes its id replaces it).
    bool mouseFinger_ = false;
};

}  // namespace engine
