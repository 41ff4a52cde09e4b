/*
 * Lays out UI trees as UiNode values that hold an element's place, its mapping to pixels, and the
 * alpha, input flags and clip that reach it from above. Layout runs downward: RootCanvasNode or
 * ScreenNode starts from the window, ChildNode derives a node from its parent's finished one, and
 * ApplyOwnState then adds the object's own groups and masks. CollectUiNodes sorts the layers and
 * walks them whole, while NodeOf follows one object's ancestors. The pixel and hit-test helpers
 * only read a finished node.
 */
#include "engine/ui/ui_layout_internal.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Scale of a canvas-less tree and of an empty window: the reference layout, blended half and half.
float DefaultScale(glm::ivec2 screen) {
    // An empty window must still give a nonzero scale, since ScreenNode and PixelToCanvas divide
    // by it.
    if (screen.x <= 0 || screen.y <= 0) return 1.0f;
    return std::sqrt((static_cast<float>(screen.x) / 1280.0f) * (static_cast<float>(screen.y) / 720.0f));
}

glm::vec4 Intersect(const glm::vec4& a, const glm::vec4& b) {
    // Rectangles that don't overlap come out with min above max, and NodeContainsPixel then
    // rejects every pixel.
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

// Canvas groups and masks of the object itself, on top of what its parent passed down.
void ApplyOwnState(UiNode& node, const GameObject& object) {
    bool masks = false;
    for (const auto& component : object.components()) {
        const Component& candidate = *component;
        const std::type_info& type = typeid(candidate);
        if (type == typeid(CanvasGroup)) {
            const auto& group = static_cast<const CanvasGroup&>(*component);
            if (!group.enabled()) continue;
            const float alpha = std::clamp(group.alpha, 0.0f, 1.0f);
            // Overriding discards everything gathered so far, including flags set by components
            // earlier on this same object. With 0.5 from the parent and 0.5 here, the result is
            // 0.5 when overriding and 0.25 otherwise.
            if (group.ignoreParentGroups) {
                node.alpha = alpha;
                node.interactable = group.interactable;
                node.blocksRaycasts = group.blocksRaycasts;
            } else {
                node.alpha *= alpha;
                node.interactable = node.interactable && group.interactable;
                node.blocksRaycasts = node.blocksRaycasts && group.blocksRaycasts;
            }
        } else if (type == typeid(Canvas)) {
            const auto& canvas = static_cast<const Canvas&>(*component);
            if (canvas.enabled() && !canvas.receivesInput) node.blocksRaycasts = false;
        } else if (type == typeid(RectMask)) {
            masks = masks || static_cast<const RectMask&>(*component).enabled();
        }
    }
    // A mask limits the children but not its own element, so node.clip stays as inherited and only
    // the child clip narrows.
    node.childHasClip = node.hasClip;
    node.childClip = node.clip;
    if (masks) {
        // Needs the node's final matrix and rect, so callers fill those in first. A rotated mask
        // clips to its upright bounds, which can be larger than the rectangle itself.
        const glm::vec4 bounds = NodeCanvasBounds(node);
        node.childClip = node.hasClip ? Intersect(node.clip, bounds) : bounds;
        node.childHasClip = true;
    }
}

// Columns are the turned and scaled x and y axes, then the pivot. With a quarter turn and scale
// (2, 1), the element point (1, 0) lands 2 units above the pivot.
glm::mat3 LocalMatrix(glm::vec2 pivotPosition, const Transform& transform) {
    // Only the turn about the screen axis shows on a flat layer; it is read from where the x axis points.
    const glm::vec3 xAxis = transform.localRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    const float angle = std::atan2(xAxis.y, xAxis.x);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const glm::vec3 scale = transform.localScale();
    glm::mat3 local(1.0f);
    local[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
    local[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
    local[2] = glm::vec3(pivotPosition, 1.0f);
    return local;
}

// The window as an element with its pivot at the centre: 1280 by 720 pixels at scale 2 give a
// pivot at (320, 180) and a rect from (-320, -180) to (320, 180).
UiNode ScreenNode(glm::ivec2 screen, float scale) {
    UiNode node;
    const glm::vec2 size = glm::vec2(std::max(screen.x, 0), std::max(screen.y, 0)) / scale;
    node.toCanvas = glm::mat3(1.0f);
    node.toCanvas[2] = glm::vec3(size * 0.5f, 1.0f);
    node.rect = glm::vec4(-size * 0.5f, size * 0.5f);
    node.scale = scale;
    node.screenHeight = static_cast<float>(screen.y);
    return node;
}

// Sorting key for canvases of equal sort order: their place in the hierarchy.
std::vector<size_t> HierarchyKey(const GameObject& object) {
    // Indices are gathered from the object upward and then reversed, so comparing keys goes from
    // the root down: {1, 0} sorts before its descendant {1, 0, 2}, and both before {1, 1}.
    std::vector<size_t> key;
    const Transform* t = &object.transform();
    for (; t->parent(); t = t->parent()) {
        key.push_back(static_cast<size_t>(t->siblingIndex()));
    }
    const auto& roots = object.runtime().world().roots();
    const auto it = std::find(roots.begin(), roots.end(), &t->gameObject());
    key.push_back(static_cast<size_t>(it - roots.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

bool StartsOwnLayer(const GameObject& object) {
    const auto* canvas = FindExact<Canvas>(object);
    return canvas && canvas->enabled() && canvas->overrideSorting;
}

// Parents go in before their children, so children draw over them and a backward search meets them
// first.
void Walk(const UiNode& node, std::vector<UiNode>& nodes) {
    nodes.push_back(node);
    for (const Transform* childTransform : node.object->transform().children()) {
        GameObject& child = childTransform->gameObject();
        // Skipping drops the whole subtree. A canvas with its own layer gets a separate walk from
        // CollectUiNodes, and following it here too would list its elements twice.
        if (!child.activeInHierarchy() || StartsOwnLayer(child)) continue;
        Walk(ChildNode(node, child), nodes);
    }
}

}  // namespace

glm::vec2 CanvasToPixel(const UiNode& node, glm::vec2 canvasPoint) {
    return {canvasPoint.x * node.scale, node.screenHeight - canvasPoint.y * node.scale};
}

glm::vec2 PixelToCanvas(const UiNode& node, glm::vec2 pixel) {
    return {pixel.x / node.scale, (node.screenHeight - pixel.y) / node.scale};
}

glm::vec2 PixelToElement(const UiNode& node, glm::vec2 pixel) {
    const glm::mat3& m = node.toCanvas;
    const float det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    // A collapsed element (scale 0) has no inside; answer a point far from everything.
    if (std::abs(det) < 1e-12f) return glm::vec2(1e30f);
    const glm::vec3 local = glm::inverse(m) * glm::vec3(PixelToCanvas(node, pixel), 1.0f);
    return {local.x, local.y};
}

bool NodeContainsPixel(const UiNode& node, glm::vec2 pixel) {
    // The clip is compared in canvas space and the rectangle in element space, so a rotated
    // element is hit by its true shape. Edges count as inside in both tests.
    if (node.hasClip) {
        const glm::vec2 c = PixelToCanvas(node, pixel);
        if (c.x < node.clip.x || c.y < node.clip.y || c.x > node.clip.z || c.y > node.clip.w) return false;
    }
    const glm::vec2 local = PixelToElement(node, pixel);
    return local.x >= node.rect.x && local.y >= node.rect.y && local.x <= node.rect.z &&
           local.y <= node.rect.w;
}

// A turn or mirroring can make any corner the outermost: a square from -1 to 1 turned by 45
// degrees reaches about 1.41 each way.
glm::vec4 NodeCanvasBounds(const UiNode& node) {
    glm::vec2 lo(1e30f);
    glm::vec2 hi(-1e30f);
    const glm::vec2 corners[] = {{node.rect.x, node.rect.y},
                                 {node.rect.z, node.rect.y},
                                 {node.rect.x, node.rect.w},
                                 {node.rect.z, node.rect.w}};
    for (const glm::vec2& corner : corners) {
        const glm::vec2 c = glm::vec2(node.toCanvas * glm::vec3(corner, 1.0f));
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo, hi};
}

UiPixelBox PixelBox(const UiNode& node, const glm::vec4& r) {
    const glm::mat3& m = node.toCanvas;
    const glm::vec2 ax(m[0]);
    const glm::vec2 ay(m[1]);
    const float sx = glm::length(ax);
    const float sy = glm::length(ay);
    UiPixelBox box;
    // A negative cross product means the axes are mirrored. Mirroring is expressed as a vertical
    // flip plus a turn: scale (-1, 1) gives 180 degrees and flippedY.
    box.flippedY = ax.x * ay.y - ax.y * ay.x < 0.0f;
    box.rotationDegrees = glm::degrees(std::atan2(ax.y, ax.x));
    box.scaleY = sy;
    const glm::vec2 pivot = CanvasToPixel(node, glm::vec2(m[2]));
    const float s = node.scale;
    box.min.x = pivot.x + r.x * sx * s;
    box.max.x = pivot.x + r.z * sx * s;
    // Pixels grow downward, so the rectangle's top edge r.w gives the smallest y. With the pivot
    // at 500, r.y -10, r.w 30 and unit scales, the box spans 470 to 510, or 490 to 530 when
    // flipped.
    if (!box.flippedY) {
        box.min.y = pivot.y - r.w * sy * s;
        box.max.y = pivot.y - r.y * sy * s;
    } else {
        box.min.y = pivot.y + r.y * sy * s;
        box.max.y = pivot.y + r.w * sy * s;
    }
    const glm::vec2 size = box.max - box.min;
    box.pivot = glm::vec2(size.x > 1e-6f ? (pivot.x - box.min.x) / size.x : 0.5f,
                          size.y > 1e-6f ? (pivot.y - box.min.y) / size.y : 0.5f);
    return box;
}

// The clip's top edge, w, becomes the smallest pixel y. The result means something only when
// hasClip is set.
glm::vec4 PixelClip(const UiNode& node) {
    const float s = node.scale;
    return {node.clip.x * s, node.screenHeight - node.clip.w * s, node.clip.z * s,
            node.screenHeight - node.clip.y * s};
}

// The canvas object's own transform isn't read: its node is the window, whatever its position or
// scale. Its groups and masks still count.
UiNode RootCanvasNode(GameObject& canvasObject, glm::ivec2 screen) {
    const auto* canvas = FindExact<Canvas>(canvasObject);
    UiNode node = ScreenNode(screen, canvas ? canvas->ScaleFactor(screen) : DefaultScale(screen));
    node.object = &canvasObject;
    ApplyOwnState(node, canvasObject);
    return node;
}

UiNode ChildNode(const UiNode& parent, GameObject& child) {
    UiNode node;
    node.object = &child;
    node.scale = parent.scale;
    node.screenHeight = parent.screenHeight;
    node.alpha = parent.alpha;
    node.interactable = parent.interactable;
    node.blocksRaycasts = parent.blocksRaycasts;
    node.hasClip = parent.childHasClip;
    node.clip = parent.childClip;

    const glm::vec2 parentMin(parent.rect.x, parent.rect.y);
    const glm::vec2 parentSize(parent.rect.z - parent.rect.x, parent.rect.w - parent.rect.y);
    const Transform& transform = child.transform();
    const glm::vec2 anchored(transform.localPosition());
    glm::vec2 pivotPosition;
    if (const auto* rt = FindExact<RectTransform>(child)) {
        // Anchors are fractions of the parent. In a parent 200 wide, anchors 0.25 and 0.75 with
        // sizeDelta 20 give 200 * 0.5 + 20 = 120, and a pivot of 0.5 then gives a rect from -60 to
        // 60.
        const glm::vec2 size = parentSize * (rt->anchorMax - rt->anchorMin) + rt->sizeDelta;
        pivotPosition = parentMin + parentSize * glm::mix(rt->anchorMin, rt->anchorMax, rt->pivot) + anchored;
        node.rect = glm::vec4(-rt->pivot * size, (glm::vec2(1.0f) - rt->pivot) * size);
    } else {
        pivotPosition = parentMin + parentSize * 0.5f + anchored;
        node.rect = glm::vec4(-parentSize * 0.5f, parentSize * 0.5f);
    }
    node.toCanvas = parent.toCanvas * LocalMatrix(pivotPosition, transform);
    ApplyOwnState(node, child);
    return node;
}

UiNode NodeOf(GameObject& object, glm::ivec2 screen) {
    std::vector<GameObject*> chain;
    for (Transform* t = &object.transform(); t; t = t->parent()) {
        chain.push_back(&t->gameObject());
    }
    // The topmost canvas decides the scale; above it nothing counts.
    size_t top = chain.size();
    // The chain runs from the object up, so the last match is the topmost canvas. A disabled one
    // counts too.
    for (size_t i = 0; i < chain.size(); ++i) {
        if (FindExact<Canvas>(*chain[i])) top = i;
    }
    UiNode node;
    size_t next;
    if (top < chain.size()) {
        node = RootCanvasNode(*chain[top], screen);
        next = top;
    } else {
        node = ScreenNode(screen, DefaultScale(screen));
        next = chain.size();
        // Here the root object is itself a child of the window, so its own transform counts,
        // unlike that of a root canvas.
        node = ChildNode(node, *chain[--next]);
    }
    while (next > 0) {
        node = ChildNode(node, *chain[--next]);
    }
    return node;
}

bool GroupsAllowInteraction(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (!group || !group->enabled()) continue;
            // Tested before ignoreParentGroups, so a group that forbids interaction settles the
            // answer even when it ignores its parents.
            if (!group->interactable) return false;
            if (group->ignoreParentGroups) return true;
        }
    }
    return true;
}

void CollectUiNodes(const std::vector<Canvas*>& canvases, glm::ivec2 screen, std::vector<UiNode>& nodes) {
    nodes.clear();
    struct Layer {
        Canvas* canvas;
        std::vector<size_t> key;
    };
    std::vector<Layer> layers;
    for (Canvas* canvas : canvases) {
        if (canvas->isActiveAndEnabled() && canvas->isLayerRoot()) {
            layers.push_back({canvas, HierarchyKey(canvas->gameObject())});
        }
    }
    std::sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.key < b.key;
    });
    for (const Layer& layer : layers) {
        GameObject& object = layer.canvas->gameObject();
        // A nested layer still hangs from its ancestors, so NodeOf derives its place, alpha and
        // clip from them before the walk.
        Walk(layer.canvas->isRootCanvas() ? RootCanvasNode(object, screen) : NodeOf(object, screen), nodes);
    }
}

}  // namespace engine
