#pragma once
// The UI of one runtime: the active canvases, the event system that turns touches (and the mouse, which acts
// as the finger Input::kMouseFingerId) into presses, clicks and drags of controls, the pointer-over-UI test,
// and the drawing list of every frame. Everything is measured in canvas units from the hierarchy, with no
// renderer, so it works the same headless.
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/ref.h"

namespace engine {

class Canvas;
class GameObject;
class KeyShortcut;
class Runtime;
class UiBatch;
struct UiNode;

class UiSystem {
  public:
    explicit UiSystem(Runtime& runtime);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// Routes this frame's touches to the controls under them and runs the key shortcuts. Once per frame,
    /// right after input and before any Update.
    void ProcessInput();
    /// Appends the drawing of every active canvas for a window of `screen` pixels: canvases in sort order,
    /// each in hierarchy order.
    void FillBatch(UiBatch& batch, glm::ivec2 screen);
    /// The same for the input's screen size.
    void FillBatch(UiBatch& batch);

    /// The finger (or the mouse for -1) is over a raycast target of an active canvas. A finger that is not
    /// down is over nothing.
    bool IsPointerOverUi(int fingerId);
    /// The object of the topmost raycast target under a window pixel, or null.
    GameObject* Raycast(glm::vec2 pixel);

    /// A press turns into a drag once the finger has moved this far from where it went down (canvas units).
    static constexpr float kDragThreshold = 10.0f;

    // Plumbing for the components.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void AddShortcut(KeyShortcut& shortcut);
    void RemoveShortcut(KeyShortcut& shortcut);

  private:
    struct Pointer {
        int id = 0;
        Ref<GameObject> press;
        Ref<GameObject> drag;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 lastPosition{0.0f};
        bool dragging = false;
    };
    void Layout(glm::ivec2 screen);
    void Begin(int id, glm::vec2 position, glm::vec2 delta);
    void Move(Pointer& pointer, glm::vec2 position);
    void End(Pointer& pointer, glm::vec2 position, bool mayClick);
    Pointer* FindPointer(int id);

    Runtime& runtime_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<KeyShortcut>> shortcuts_;
    std::vector<Pointer> pointers_;
    // Reused between calls; holds no state across them.
    std::vector<UiNode> nodes_;
    std::vector<Canvas*> liveCanvases_;
};

}  // namespace engine
