#pragma once
// A draggable piece of a menu board: it follows the finger while dragged, and removes the piece it is dropped
// on when that one is tagged "Finish". The board's other pieces are its triggers: one is entered when the two
// rectangles begin to overlap on the screen.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/ui/pointer_events.h"

class SpriteDragScript : public engine::Behaviour, public engine::DragReceiver {
  public:
    /// Bound to a drag event: puts the object at the dragging pointer's screen position (the mouse's when no
    /// drag is under way).
    void OnDrag();
    /// Logs the other piece's tag and removes it when it is tagged "Finish".
    void OnTriggerEnter2D(engine::GameObject& other);

    void LateUpdate() override;
    void OnDrag(const engine::PointerEventData& data) override;
    void OnEndDrag(const engine::PointerEventData& data) override;

  private:
    void MoveTo(glm::vec2 pixel);
    bool Overlaps(const engine::GameObject& other) const;

    std::optional<glm::vec2> dragPointer_;
    std::vector<engine::Ref<engine::GameObject>> touching_;
};
