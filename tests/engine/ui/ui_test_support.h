/*
 * Gives each UI test its own runtime, in which the test builds a small tree of objects, queues
 * input and steps time by hand. Images are built on plain elements, which hang under a parent and
 * take their layout from a Placement. The touch and key helpers only queue an event, so a test has
 * to run Frame before it looks for the effect. Batch and HitName ask the UI system directly and
 * step no time.
 */
#pragma once
// A fresh runtime with helpers to build canvases in code and to touch them through the real input queue.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/render/ui_batch.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace ui_test {

// By default a 100 by 100 box centred in its parent. The size is added to the span between the
// anchors: with anchors {0, 0} and {1, 1} a size of {0, 0} fills the parent, while equal anchors
// make it the element's whole size.
struct Placement {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
};

class UiTest : public ::testing::Test {
  protected:
    engine::GameObject& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0,
                                   engine::Transform* parent = nullptr) {
        engine::GameObject& object = runtime.CreateObject(name, parent);
        object.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
        return object;
    }
    engine::GameObject& MakeElement(engine::GameObject& parent, const std::string& name,
                                    const Placement& place) {
        engine::GameObject& object = runtime.CreateObject(name, &parent.transform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.anchorMin = place.anchorMin;
        rect.anchorMax = place.anchorMax;
        rect.pivot = place.pivot;
        rect.sizeDelta = place.size;
        rect.SetAnchoredPosition(place.position);
        return object;
    }
    /// An element with a plain image that catches pointers.
    engine::GameObject& MakeImage(engine::GameObject& parent, const std::string& name, const Placement& place,
                                  glm::vec4 color = glm::vec4(1.0f)) {
        engine::GameObject& object = MakeElement(parent, name, place);
        object.AddComponent<engine::Image>().color = color;
        return object;
    }

    void Push(engine::InputEvent::Kind kind, int id, glm::vec2 position, std::string key = {}) {
        runtime.input().Push(engine::InputEvent{kind, id, position, std::move(key)});
    }
    void Down(int finger, glm::vec2 position) { Push(engine::InputEvent::Kind::TouchDown, finger, position); }
    void MoveTo(int finger, glm::vec2 position) {
        Push(engine::InputEvent::Kind::TouchMove, finger, position);
    }
    void Up(int finger, glm::vec2 position) { Push(engine::InputEvent::Kind::TouchUp, finger, position); }
    void Key(bool down, const std::string& name) {
        Push(down ? engine::InputEvent::Kind::KeyDown : engine::InputEvent::Kind::KeyUp, 0, {}, name);
    }
    // The default step is a sixtieth of a second, so 30 calls cover half a second of game time.
    void Frame(float seconds = 1.0f / 60.0f) { runtime.Frame(seconds); }
    /// Down, a frame, up, a frame: a tap as a finger makes it.
    void Tap(glm::vec2 position, int finger = 0) {
        Down(finger, position);
        Frame();
        Up(finger, position);
        Frame();
    }
    void SetScreen(int width, int height) { runtime.input().SetScreenSize({width, height}); }
    engine::UiBatch Batch() {
        engine::UiBatch batch;
        runtime.ui().FillBatch(batch);
        return batch;
    }
    std::string HitName(glm::vec2 pixel) {
        engine::GameObject* hit = runtime.ui().Raycast(pixel);
        return hit ? hit->name() : "";
    }

    // Lives in the base class, so it is ready before a derived fixture's constructor builds its
    // canvas. GoogleTest makes a new fixture for each test, so no objects carry over.
    engine::Runtime runtime;
};

}  // namespace ui_test
