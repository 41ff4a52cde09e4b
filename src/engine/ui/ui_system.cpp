/*
 * Turns touches into pointer events and UI elements into a drawing batch, both from a node list
 * that Layout rebuilds on demand. Begin picks the press and drag objects under the finger and
 * stores them in a Pointer; Move and End then send to those objects wherever the finger goes.
 * Handlers run in between and may disable or destroy objects, so targets are held as Ref and
 * looked up again between deliveries. Drawing first sets button tints, then adds the graphics in
 * layout order.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/render/ui_batch.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_layout_internal.h"

namespace engine {
namespace {

// The first object from `hit` upward with an enabled receiver of kind R: that object handles the pointer.
template <class R>
GameObject* FindHandler(GameObject* hit) {
    // A disabled receiver is passed over and the search goes on upward. A hit on a label inside a
    // button can thus end at the button.
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            if (behaviour && behaviour->isActiveAndEnabled() && dynamic_cast<R*>(behaviour))
                return &t->gameObject();
        }
    }
    return nullptr;
}

// Every enabled receiver of kind R on the object, in component order; a receiver that a handler before it
// disables or destroys is skipped.
template <class R, class F>
void Deliver(GameObject* object, F call) {
    if (!object) return;
    // Receivers are collected first because a handler may add or remove components while the list
    // is being walked.
    std::vector<Ref<Behaviour>> receivers;
    for (const auto& component : object->components()) {
        auto* behaviour = dynamic_cast<Behaviour*>(component.get());
        if (behaviour && dynamic_cast<R*>(behaviour)) receivers.emplace_back(behaviour);
    }
    for (const Ref<Behaviour>& receiver : receivers) {
        Behaviour* behaviour = receiver.get();
        if (behaviour && behaviour->isActiveAndEnabled()) call(*dynamic_cast<R*>(behaviour));
    }
}

template <class T>
void Erase(std::vector<Ref<T>>& list, const T& item) {
    // Empty refs are dropped along the way, so entries of destroyed components don't pile up.
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const Ref<T>& r) { return !r || r.get() == &item; }),
        list.end());
}

}  // namespace

UiSystem::UiSystem(Runtime& runtime) : runtime_(runtime) {}
// Defined here because the header only forward-declares UiNode, and destroying a vector of them
// needs the full type.
UiSystem::~UiSystem() = default;

void UiSystem::AddCanvas(Canvas& canvas) {
    canvases_.emplace_back(&canvas);
}
void UiSystem::RemoveCanvas(Canvas& canvas) {
    Erase(canvases_, canvas);
}
void UiSystem::AddShortcut(KeyShortcut& shortcut) {
    shortcuts_.emplace_back(&shortcut);
}
void UiSystem::RemoveShortcut(KeyShortcut& shortcut) {
    Erase(shortcuts_, shortcut);
}

void UiSystem::Layout(glm::ivec2 screen) {
    liveCanvases_.clear();
    for (const Ref<Canvas>& canvas : canvases_) {
        if (Canvas* live = canvas.get()) liveCanvases_.push_back(live);
    }
    // Overwrites nodes_, so a caller must finish with the list before anything else lays out or
    // raycasts.
    CollectUiNodes(liveCanvases_, screen, nodes_);
}

GameObject* UiSystem::Raycast(glm::vec2 pixel) {
    Layout(runtime_.input().screenSize());
    // Nodes are listed back to front, so searching from the end finds what is on top.
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        const UiNode& node = *it;
        // A faded-out subtree is as good as gone: it must not swallow touches meant for the battlefield.
        if (!node.blocksRaycasts || node.alpha <= 0.0f) continue;
        for (const auto& component : node.object->components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            if (graphic && graphic->raycastTarget && graphic->isActiveAndEnabled() &&
                NodeContainsPixel(node, pixel)) {
                return node.object;
            }
        }
    }
    return nullptr;
}

bool UiSystem::IsPointerOverUi(int fingerId) {
    const Input& input = runtime_.input();
    glm::vec2 position = input.mousePosition();
    if (fingerId != -1) {
        const Touch* touch = input.FindTouch(fingerId);
        if (!touch) return false;
        position = touch->position;
    }
    return Raycast(position) != nullptr;
}

// The result points into pointers_, so adding or erasing an entry can make it invalid.
UiSystem::Pointer* UiSystem::FindPointer(int id) {
    for (Pointer& pointer : pointers_) {
        if (pointer.id == id) return &pointer;
    }
    return nullptr;
}

void UiSystem::ProcessInput() {
    const Input& input = runtime_.input();
    for (const Touch& touch : input.touches()) {
        if (touch.phase == TouchPhase::Began) {
            // An id that begins again before its end was seen closes the earlier press without a
            // click, which keeps one Pointer per id.
            if (Pointer* stale = FindPointer(touch.fingerId)) End(*stale, stale->lastPosition, false);
            std::erase_if(pointers_, [&](const Pointer& p) { return p.id == touch.fingerId; });
            Begin(touch.fingerId, touch.position, touch.deltaPosition);
        }
        // Looked up after Begin because growing the vector may move its entries. A touch that
        // began this frame goes on to Move as well, so movement within that frame can already
        // start a drag.
        Pointer* pointer = FindPointer(touch.fingerId);
        if (!pointer) continue;
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            End(*pointer, touch.position, touch.phase == TouchPhase::Ended);
            std::erase_if(pointers_, [&](const Pointer& p) { return p.id == touch.fingerId; });
        } else {
            Move(*pointer, touch.position);
        }
    }
    // A finger that vanished without lifting (a lost device) ends its press and drag, without a click.
    std::vector<Pointer> orphans;
    // Copied out first, since erasing from pointers_ inside this loop would break it.
    for (const Pointer& pointer : pointers_) {
        if (!input.FindTouch(pointer.id)) orphans.push_back(pointer);
    }
    for (Pointer& orphan : orphans) {
        End(orphan, orphan.lastPosition, false);
        std::erase_if(pointers_, [&](const Pointer& p) { return p.id == orphan.id; });
    }

    // A copy, so shortcuts added or removed during Poll don't disturb the loop.
    std::vector<Ref<KeyShortcut>> shortcuts = shortcuts_;
    for (const Ref<KeyShortcut>& shortcut : shortcuts) {
        if (KeyShortcut* live = shortcut.get(); live && live->isActiveAndEnabled()) live->Poll(input);
    }
}

void UiSystem::Begin(int id, glm::vec2 position, glm::vec2 delta) {
    // The press lands where the finger went down, even when it also moved within its first frame.
    const glm::vec2 pressPosition = position - delta;
    GameObject* hit = Raycast(pressPosition);
    Pointer pointer;
    pointer.id = id;
    // Press and drag are resolved separately: for a button inside a scroll view, the button can
    // take the press and the view the drag.
    pointer.press = FindHandler<PointerReceiver>(hit);
    pointer.drag = FindHandler<DragReceiver>(hit);
    pointer.pressPosition = pressPosition;
    pointer.lastPosition = pressPosition;
    pointers_.push_back(pointer);
    const PointerEventData data{id, pressPosition, glm::vec2(0.0f), pressPosition};
    Deliver<PointerReceiver>(pointer.press.get(), [&](PointerReceiver& r) { r.OnPointerDown(data); });
    Deliver<DragReceiver>(pointer.drag.get(), [&](DragReceiver& r) { r.OnInitializePotentialDrag(data); });
}

void UiSystem::Move(Pointer& pointer, glm::vec2 position) {
    const PointerEventData data{pointer.id, position, position - pointer.lastPosition, pointer.pressPosition};
    GameObject* drag = pointer.drag.get();
    if (!pointer.dragging && drag) {
        // The threshold is in canvas units, so scale turns it into pixels: at scale 2 the finger
        // must travel 20 pixels.
        const float threshold = kDragThreshold * NodeOf(*drag, runtime_.input().screenSize()).scale;
        if (glm::distance(position, pointer.pressPosition) >= threshold) {
            pointer.dragging = true;
            Deliver<DragReceiver>(drag, [&](DragReceiver& r) { r.OnBeginDrag(data); });
            // A drag that belongs to something else (a scroll view under a button) takes the pointer from the
            // press: the button is released and will not click.
            if (pointer.press && pointer.press.get() != drag) {
                Deliver<PointerReceiver>(pointer.press.get(),
                                         [&](PointerReceiver& r) { r.OnPointerUp(data); });
                // With the press cleared, End sends neither a second OnPointerUp nor a click. An
                // object that handles both press and drag keeps its press and can still click.
                pointer.press.reset();
            }
        }
    }
    // A finger at rest sends nothing. If it moved in the frame that starts the drag, OnDrag
    // follows OnBeginDrag with the same data.
    if (pointer.dragging && position != pointer.lastPosition) {
        Deliver<DragReceiver>(pointer.drag.get(), [&](DragReceiver& r) { r.OnDrag(data); });
    }
    pointer.lastPosition = position;
}

void UiSystem::End(Pointer& pointer, glm::vec2 position, bool mayClick) {
    // The last stretch of movement is reported before the release, so drag receivers see the final
    // position.
    if (pointer.dragging && position != pointer.lastPosition) {
        const PointerEventData moved{pointer.id, position, position - pointer.lastPosition,
                                     pointer.pressPosition};
        Deliver<DragReceiver>(pointer.drag.get(), [&](DragReceiver& r) { r.OnDrag(moved); });
    }
    // Built before lastPosition changes, otherwise the delta would be zero.
    const PointerEventData data{pointer.id, position, position - pointer.lastPosition, pointer.pressPosition};
    pointer.lastPosition = position;
    if (GameObject* press = pointer.press.get()) {
        Deliver<PointerReceiver>(press, [&](PointerReceiver& r) { r.OnPointerUp(data); });
        // OnPointerUp may have destroyed the object, so the ref is read again. Raycast lays out
        // afresh, so a click counts only if the same handler is still under the finger after that
        // call.
        if (mayClick && pointer.press.get() && FindHandler<PointerReceiver>(Raycast(position)) == press) {
            Deliver<PointerReceiver>(press, [&](PointerReceiver& r) { r.OnPointerClick(data); });
        }
    }
    // The drag ends after the release and any click.
    if (pointer.dragging)
        Deliver<DragReceiver>(pointer.drag.get(), [&](DragReceiver& r) { r.OnEndDrag(data); });
}

void UiSystem::FillBatch(UiBatch& batch, glm::ivec2 screen) {
    Layout(screen);
    // States first: a button may tint a graphic drawn before it.
    for (const UiNode& node : nodes_) {
        Button* button = FindExact<Button>(*node.object);
        if (!button || !button->isActiveAndEnabled()) continue;
        if (Graphic* target = button->FindTargetGraphic()) target->SetTint(button->StateColor());
    }
    for (const UiNode& node : nodes_) {
        for (const auto& component : node.object->components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            // Alpha and clip aren't tested here; the node carries them to AddToBatch.
            if (graphic && graphic->isActiveAndEnabled()) graphic->AddToBatch(batch, node);
        }
    }
}

void UiSystem::FillBatch(UiBatch& batch) {
    FillBatch(batch, runtime_.input().screenSize());
}

}  // namespace engine
