#pragma once
// Where every UI element of the active canvases is, worked out from the hierarchy each time it is asked for,
// so nothing goes stale when panels open or scripts move things within a frame. Canvas space: canvas units,
// origin at the lower left of the window, y up. Pixels: window pixels, origin at the top left, y down.
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/game_object.h"

namespace engine {

class Canvas;

/// The component of exactly the final class T on the object, or null. Layout asks this of every element every
/// frame, and comparing types is much cheaper than casting through the hierarchy.
template <class T>
T* FindExact(const GameObject& object) {
    static_assert(std::is_final_v<T>);
    for (const auto& component : object.components()) {
        const Component& candidate = *component;
        if (typeid(candidate) == typeid(T)) return static_cast<T*>(component.get());
    }
    return nullptr;
}

/// One element as laid out: its frame, how it maps to pixels, and what its canvas groups and masks say.
struct UiNode {
    GameObject* object = nullptr;
    /// Element space (origin at the pivot, y up, canvas units) to canvas space.
    glm::mat3 toCanvas{1.0f};
    /// The element's rectangle in element space: (min.x, min.y, max.x, max.y).
    glm::vec4 rect{0.0f};
    /// Pixels per canvas unit and the window height, from the root canvas.
    float scale = 1.0f;
    float screenHeight = 0.0f;
    /// Product of the canvas-group alphas above and on the element.
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    /// When hasClip, the element is drawn and hit only inside clip (canvas space, min.x, min.y, max.x,
    /// max.y).
    bool hasClip = false;
    glm::vec4 clip{0.0f};
    /// The clip its children inherit (this element's own mask added).
    bool childHasClip = false;
    glm::vec4 childClip{0.0f};
};

glm::vec2 CanvasToPixel(const UiNode& node, glm::vec2 canvasPoint);
glm::vec2 PixelToCanvas(const UiNode& node, glm::vec2 pixel);
/// A window pixel in the element's own space.
glm::vec2 PixelToElement(const UiNode& node, glm::vec2 pixel);
/// The element's rectangle contains the pixel, inside its clip.
bool NodeContainsPixel(const UiNode& node, glm::vec2 pixel);
/// Axis-aligned bounds of the element's rectangle in canvas space.
glm::vec4 NodeCanvasBounds(const UiNode& node);

/// The unrotated pixel box of an element around its pivot, with the rotation and pivot the renderer applies.
struct UiPixelBox {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 pivot{0.5f};         ///< fraction of the box, (0, 0) top left
    float rotationDegrees = 0.0f;  ///< counter-clockwise on screen
    float scaleY = 1.0f;           ///< the element's own vertical scale, for text sizes
    bool flippedX = false;
    bool flippedY = false;
};
/// The pixel box of a part (element-space rectangle) of an element.
UiPixelBox PixelBox(const UiNode& node, const glm::vec4& elementRect);
/// The clip of the node in pixels (min.x, min.y, max.x, max.y), y down.
glm::vec4 PixelClip(const UiNode& node);

/// The node of a root canvas: the whole window.
UiNode RootCanvasNode(GameObject& canvasObject, glm::ivec2 screen);
/// A child laid out in its parent's node.
UiNode ChildNode(const UiNode& parent, GameObject& child);
/// Any object's node, worked out through its ancestors up to the topmost canvas (or the window when none).
UiNode NodeOf(GameObject& object, glm::ivec2 screen);
/// Canvas groups above and on the object allow interaction.
bool GroupsAllowInteraction(const GameObject& object);

/// Lays out the active canvases in drawing order: canvases by sort order (then hierarchy order), each in
/// hierarchy order. Canvases with a sorting override below another canvas form layers of their own.
void CollectUiNodes(const std::vector<Canvas*>& canvases, glm::ivec2 screen, std::vector<UiNode>& nodes);

}  // namespace engine
