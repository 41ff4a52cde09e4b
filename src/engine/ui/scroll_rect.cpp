/*
 * Moves the content by its anchored position, following the pointer during a drag and the
 * remaining velocity afterwards. A drag is measured from the pointer and content positions saved
 * when it began. LateUpdate derives a velocity from the content's movement while the drag lasts
 * and spends it on the glide once the drag has ended. Both paths ask CalculateOffset how far the
 * content has left the viewport and write through SetContentPosition, which holds a locked axis
 * still.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/base/game_math.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout_internal.h"

namespace engine {
namespace {

// Past the edge the content follows the finger less and less, never more than one viewport.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // The result approaches viewSize but never reaches it. In a viewport of 400, an overshoot of
    // 100 shows as about 48 and one of 1000 as about 232. The sign of the overshoot is kept.
    return (1.0f - 1.0f / ((std::abs(overStretching) * 0.55f / viewSize) + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

// Below this speed (canvas units per second) a glide has ended.
constexpr float kStopSpeed = 1.0f;

}  // namespace

UiNode ScrollRect::ViewNode() const {
    GameObject& view = viewport ? viewport->gameObject() : gameObject();
    return NodeOf(view, runtime().input().screenSize());
}

// Returns false without content and leaves both boxes as they were.
bool ScrollRect::ComputeBounds(Bounds& view, Bounds& contentBounds) const {
    const RectTransform* moving = content.get();
    if (!moving) return false;
    const UiNode viewNode = ViewNode();
    const UiNode contentNode = NodeOf(moving->gameObject(), runtime().input().screenSize());
    view.min = {viewNode.rect.x, viewNode.rect.y};
    view.max = {viewNode.rect.z, viewNode.rect.w};
    // Goes from content space through canvas space into viewport space. All four corners are
    // needed because a turned content has its extremes at different corners; the result is the
    // upright box around them.
    const glm::mat3 toView = glm::inverse(viewNode.toCanvas) * contentNode.toCanvas;
    glm::vec2 lo(1e30f);
    glm::vec2 hi(-1e30f);
    const glm::vec4& r = contentNode.rect;
    for (const glm::vec2 corner :
         {glm::vec2(r.x, r.y), glm::vec2(r.z, r.y), glm::vec2(r.x, r.w), glm::vec2(r.z, r.w)}) {
        const glm::vec2 p(toView * glm::vec3(corner, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Content smaller than the viewport counts as viewport-sized, placed by its pivot, so it rests at its
    // pivot side instead of shaking between both edges.
    glm::vec2 size = hi - lo;
    glm::vec2 centre = (hi + lo) * 0.5f;
    const glm::vec2 viewSize = view.max - view.min;
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = viewSize[axis] - size[axis];
        if (excess > 0.0f) {
            // Widens the box away from the pivot side. Content spanning 0 to 100 in a viewport 400
            // wide has an excess of 300: with pivot 0 the centre moves from 50 to 200 and the box
            // spans 0 to 400, with pivot 1 it spans -300 to 100.
            centre[axis] -= excess * (moving->pivot[axis] - 0.5f);
            size[axis] = viewSize[axis];
        }
    }
    contentBounds.min = centre - size * 0.5f;
    contentBounds.max = centre + size * 0.5f;
    return true;
}

glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (movementType == ScrollMovement::Unrestricted) return offset;
    Bounds view;
    Bounds bounds;
    if (!ComputeBounds(view, bounds)) return offset;
    const bool axes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        const float maxOffset = view.max[axis] - (bounds.max[axis] + delta[axis]);
        const float minOffset = view.min[axis] - (bounds.min[axis] + delta[axis]);
        // A negative minOffset means a gap at the low edge, a positive maxOffset one at the high
        // edge. With a view of 0 to 400, content at 30 to 830 gives -30 and content at -500 to 300
        // gives 100. The box is at least as large as the view, so both gaps cannot be open at
        // once. The small tolerance keeps rounding noise from starting a spring.
        if (minOffset < -0.001f) {
            offset[axis] = minOffset;
        } else if (maxOffset > 0.001f) {
            offset[axis] = maxOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
    RectTransform* moving = content.get();
    if (!moving) return;
    const glm::vec2 current = moving->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) moving->SetAnchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) {
    StopMovement();
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (!content) return;
    // OnDrag works from the whole distance since this point rather than from step to step, so the
    // limits applied to one event do not add up over the drag.
    pointerStartLocal_ = PixelToElement(ViewNode(), data.position);
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!dragging_ || !content) return;
    const glm::vec2 local = PixelToElement(ViewNode(), data.position);
    glm::vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // The delta is taken against the present position, not the start of the drag, because
    // ComputeBounds measures the content where it is now.
    const glm::vec2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == ScrollMovement::Elastic) {
        Bounds view;
        Bounds bounds;
        ComputeBounds(view, bounds);
        const glm::vec2 viewSize = view.max - view.min;
        for (int axis = 0; axis < 2; ++axis) {
            // The position already sits at the edge here, and this lets it out again by the damped
            // amount. An offset of -100 in a viewport of 400 first pulls it back 100, then gives
            // back about 48.
            if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    // Forgets the last position, so that a velocity is not measured across the time spent
    // disabled.
    hasPrevious_ = false;
    StopMovement();
}

void ScrollRect::LateUpdate() {
    RectTransform* moving = content.get();
    if (!moving) return;
    const float dt = runtime().clock().unscaledDeltaTime();
    // The velocity measurement below divides by dt.
    if (dt <= 0.0f) return;
    glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
        glm::vec2 position = moving->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == ScrollMovement::Elastic && offset[axis] != 0.0f) {
                float speed = velocity_[axis];
                // The target is the edge itself, the position plus its offset. The floor under
                // elasticity keeps the smoothing time above zero.
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed,
                                            std::max(elasticity, 1e-4f), dt);
                if (std::abs(speed) < kStopSpeed) speed = 0.0f;
                velocity_[axis] = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the decay independent of the frame rate: at 0.135 a
                // speed of 1000 falls to about 367 after half a second, in however many frames.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[axis]) < kStopSpeed) velocity_[axis] = 0.0f;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        if (movementType == ScrollMovement::Clamped) {
            // Checks the position the glide would reach, before it is written, so the content does
            // not show past the edge for a frame.
            offset = CalculateOffset(position - moving->anchoredPosition());
            position += offset;
        }
        SetContentPosition(position);
    }
    const glm::vec2 now = moving->anchoredPosition();
    if (dragging_ && inertia && hasPrevious_) {
        const glm::vec2 measured = (now - previousPosition_) / dt;
        // Blends over several frames so that one uneven frame does not decide the throw: at a dt
        // of 0.02 the new measurement weighs 0.2, from 0.1 upwards it replaces the old velocity.
        velocity_ = glm::mix(velocity_, measured, std::min(dt * 10.0f, 1.0f));
    }
    // Recorded outside drags too, so the first frame of a drag has a recent position to compare
    // with.
    previousPosition_ = now;
    hasPrevious_ = true;
}

}  // namespace engine
