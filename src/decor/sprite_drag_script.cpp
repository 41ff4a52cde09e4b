/*
 * Moves an object to the dragging pointer and tests its screen rectangle against those of its
 * siblings. The drag events only store the pointer and move the object; LateUpdate collects the
 * current overlaps, compares them with the list kept from the last frame and passes each new one
 * to OnTriggerEnter2D. A lasting overlap is therefore reported once.
 */
#include "decor/sprite_drag_script.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "core/vocabulary.h"
#include "engine/object/transform.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/rect_transform.h"

namespace {

// The comparisons are strict, so rectangles that only share an edge do not overlap: spans 0 to 10
// and 10 to 20 fail on 10 < 10.
bool Intersect(const glm::vec4& a, const glm::vec4& b) {
    return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
}

}  // namespace

void SpriteDragScript::OnDrag() {
    MoveTo(dragPointer_.value_or(runtime().input().mousePosition()));
}

void SpriteDragScript::OnDrag(const engine::PointerEventData& data) {
    dragPointer_ = data.position;
    // The overload without arguments reads dragPointer_, so the position has to be stored first.
    OnDrag();
}

void SpriteDragScript::OnEndDrag(const engine::PointerEventData&) {
    dragPointer_.reset();
}

void SpriteDragScript::MoveTo(glm::vec2 pixel) {
    if (auto* rect = gameObject().FindComponent<engine::RectTransform>()) {
        rect->SetScreenPosition(pixel);
        return;
    }
    transform().SetPosition({pixel.x, pixel.y, transform().position().z});
}

bool SpriteDragScript::Overlaps(const engine::GameObject& other) const {
    const auto* mine = gameObject().FindComponent<engine::RectTransform>();
    const auto* theirs = other.FindComponent<engine::RectTransform>();
    return mine && theirs && other.activeInHierarchy() &&
           Intersect(mine->ScreenBounds(), theirs->ScreenBounds());
}

void SpriteDragScript::LateUpdate() {
    const engine::Transform* board = transform().parent();
    if (!board) return;
    std::vector<engine::Ref<engine::GameObject>> now;
    std::vector<engine::GameObject*> entered;
    for (engine::Transform* child : board->children()) {
        engine::GameObject& piece = child->gameObject();
        if (&piece == &gameObject() || !Overlaps(piece)) continue;
        now.emplace_back(&piece);
        const bool wasTouching = std::any_of(touching_.begin(), touching_.end(),
                                             [&](const auto& ref) { return ref.get() == &piece; });
        if (!wasTouching) entered.push_back(&piece);
    }
    // The new list is stored and the walk over the children finished before handlers run, so a
    // handler may change the board's children.
    touching_ = std::move(now);
    for (engine::GameObject* piece : entered)
        OnTriggerEnter2D(*piece);
}

void SpriteDragScript::OnTriggerEnter2D(engine::GameObject& other) {
    spdlog::info("{}", other.tag());
    if (other.CompareTag(tags::kFinish)) runtime().Destroy(other);
}
