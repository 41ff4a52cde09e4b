/*
 * Answers geometry questions about a UI element from a layout node built anew on each call out of
 * its object and the current screen size. Conversions between window pixels, canvas space and the
 * element's own space go through that node. The setters end in one of two stored values: sizeDelta
 * or the x and y of the Transform's local position.
 */
#include "engine/ui/rect_transform.h"

#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/ui_layout_internal.h"

namespace engine {
namespace {

UiNode NodeOfElement(const RectTransform& element) {
    return NodeOf(element.gameObject(), element.runtime().input().screenSize());
}

}  // namespace

glm::vec2 RectTransform::anchoredPosition() const {
    return glm::vec2(transform().localPosition());
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    Transform& t = transform();
    // Keeps z, which a 2D move has no say in.
    t.SetLocalPosition(glm::vec3(position, t.localPosition().z));
}

glm::vec4 RectTransform::rect() const {
    return NodeOfElement(*this).rect;
}

glm::vec2 RectTransform::size() const {
    const glm::vec4 r = rect();
    return {r.z - r.x, r.w - r.y};
}

void RectTransform::SetSize(glm::vec2 wanted) {
    // Adds only the difference, because the span of the anchors is part of the size: with a span
    // of 300 and a sizeDelta of 20 the size is 320, and asking for 400 adds 80, giving a sizeDelta
    // of 100.
    sizeDelta += wanted - size();
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 pixel) const {
    return PixelToElement(NodeOfElement(*this), pixel);
}

glm::vec2 RectTransform::LocalToScreen(glm::vec2 local) const {
    const UiNode node = NodeOfElement(*this);
    return CanvasToPixel(node, glm::vec2(node.toCanvas * glm::vec3(local, 1.0f)));
}

void RectTransform::SetScreenPosition(glm::vec2 pixel) {
    // Moving the anchored position moves the pivot by the same amount in the parent's space.
    const UiNode node = NodeOfElement(*this);
    const Transform* parent = transform().parent();
    const glm::vec2 target = PixelToCanvas(node, pixel);
    // The translation column is where local (0, 0), the pivot, lands on the canvas.
    const glm::vec2 current(node.toCanvas[2]);
    glm::vec2 delta = target - current;
    if (parent) {
        const UiNode parentNode = NodeOf(parent->gameObject(), runtime().input().screenSize());
        glm::mat2 parentAxes(glm::vec2(parentNode.toCanvas[0]), glm::vec2(parentNode.toCanvas[1]));
        // Turns the canvas move into the parent's axes: under a parent scaled by 2, a move of 100
        // becomes 50. A parent scaled to zero has no inverse, so the delta then stays in canvas
        // units.
        if (std::abs(glm::determinant(parentAxes)) > 1e-12f) delta = glm::inverse(parentAxes) * delta;
    }
    SetAnchoredPosition(anchoredPosition() + delta);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 pixel) const {
    UiNode node = NodeOfElement(*this);
    // Drops the clip so that a point hidden by a mask still counts as inside.
    node.hasClip = false;
    return NodeContainsPixel(node, pixel);
}

glm::vec4 RectTransform::ScreenBounds() const {
    const UiNode node = NodeOfElement(*this);
    const glm::vec4 bounds = NodeCanvasBounds(node);
    const glm::vec2 a = CanvasToPixel(node, {bounds.x, bounds.y});
    const glm::vec2 b = CanvasToPixel(node, {bounds.z, bounds.w});
    // y runs up on the canvas and down in pixels, so the two corners swap their y order and have
    // to be sorted again.
    return {glm::min(a, b), glm::max(a, b)};
}

}  // namespace engine
