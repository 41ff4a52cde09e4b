#pragma once
// A scroll view: dragging moves its content inside the viewport; let go, the content glides on (inertia) and,
// when elastic, springs back inside the viewport's edges. Other behaviours on the same object that implement
// DragReceiver get the same begin, drag and end events (a paged view snapping to pages).
#include <glm/glm.hpp>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class RectTransform;
struct UiNode;

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollRect final : public Behaviour, public DragReceiver {
  public:
    /// The element that moves; its anchored position is the scroll position.
    Ref<RectTransform> content;
    /// The visible window; empty uses the scroll view's own object.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    /// Seconds the elastic spring takes to bring the content back.
    float elasticity = 0.1f;
    bool inertia = true;
    /// Share of the speed kept after one second of gliding.
    float decelerationRate = 0.135f;

    /// Canvas units per second; read by whoever wants to know whether it still glides.
    glm::vec2 velocity() const { return velocity_; }
    void SetVelocity(glm::vec2 velocity) { velocity_ = velocity; }
    /// Ends any glide at once.
    void StopMovement() { velocity_ = glm::vec2(0.0f); }
    bool isDragging() const { return dragging_; }

    void OnInitializePotentialDrag(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    /// Glides on unscaled time, so menus scroll while the game is paused.
    void LateUpdate() override;
    void OnDisable() override;

  private:
    struct Bounds {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
    };
    UiNode ViewNode() const;
    /// Viewport and content rectangles in the viewport's space.
    bool ComputeBounds(Bounds& view, Bounds& contentBounds) const;
    /// How far the content (moved by delta) must go back to lie inside the viewport; zero when unrestricted.
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentPosition(glm::vec2 position);

    glm::vec2 velocity_{0.0f};
    bool dragging_ = false;
    glm::vec2 pointerStartLocal_{0.0f};
    glm::vec2 contentStartPosition_{0.0f};
    glm::vec2 previousPosition_{0.0f};
    bool hasPrevious_ = false;
};

}  // namespace engine
