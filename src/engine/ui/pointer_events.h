#pragma once
// What a finger (or the mouse acting as one) tells the UI, and the two small interfaces behaviours implement
// to hear it. The event system delivers to every enabled receiver on the object that handles the pointer.
#include <glm/glm.hpp>

namespace engine {

struct PointerEventData {
    /// Finger id of the pointer; the mouse's finger is Input::kMouseFingerId.
    int pointerId = 0;
    /// Window pixels, origin at the top left, y down.
    glm::vec2 position{0.0f};
    /// Movement since the previous event of this pointer, pixels, y down.
    glm::vec2 delta{0.0f};
    /// Where the pointer went down, pixels.
    glm::vec2 pressPosition{0.0f};
};

/// Press, release and click of a pointer that went down on this object (or a child without its own receiver).
class PointerReceiver {
  public:
    virtual ~PointerReceiver() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    /// Comes for every press that was delivered, wherever the pointer is lifted.
    virtual void OnPointerUp(const PointerEventData&) {}
    /// Only when the pointer is lifted over the object that took the press, with no drag in between.
    virtual void OnPointerClick(const PointerEventData&) {}
};

/// Drags that start on this object (or a child without its own receiver): begin, drag..., end, always paired.
class DragReceiver {
  public:
    virtual ~DragReceiver() = default;
    /// At the press, before it is known whether a drag follows (a scroll view stops gliding here).
    virtual void OnInitializePotentialDrag(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace engine
