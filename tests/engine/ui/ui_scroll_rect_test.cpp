// Scroll views: drags move the content with the finger and reach the other drag receivers on the same object
// in order; let go, the content glides and stops; past an edge it springs back (elastic) or never goes
// (clamped).
#include <string>
#include <vector>

#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_test_support.h"

namespace {

using engine::GameObject;
using engine::PointerEventData;
using engine::ScrollMovement;
using engine::ScrollRect;
using ui_test::UiTest;

// A paged view would sit here: it hears the same drag as the scroll view.
class DragJournal : public engine::Behaviour, public engine::DragReceiver {
  public:
    void OnBeginDrag(const PointerEventData&) override { entries.push_back("begin"); }
    void OnDrag(const PointerEventData& data) override {
        entries.push_back("drag");
        travel += data.delta;
    }
    void OnEndDrag(const PointerEventData&) override { entries.push_back("end"); }
    std::vector<std::string> entries;
    glm::vec2 travel{0.0f};
};

class UiScrollRect : public UiTest {
  protected:
    UiScrollRect() {
        GameObject& canvas = MakeCanvas();
        // A 400×300 window in the middle of the screen onto a list 1200 tall, its top at the window's top.
        GameObject& view =
            MakeImage(canvas, "List", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300}});
        view.AddComponent<engine::RectMask>();
        scroll = &view.AddComponent<ScrollRect>();
        journal = &view.AddComponent<DragJournal>();
        content = MakeElement(view, "Content", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 1200}})
                      .FindComponent<engine::RectTransform>();
        scroll->content = content;
        scroll->horizontal = false;
    }
    // The finger goes down at `from` and moves by `step` pixels each frame, `steps` times, then lifts.
    void Swipe(glm::vec2 from, glm::vec2 step, int steps) {
        Down(1, from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            MoveTo(1, from + step * static_cast<float>(i));
            Frame();
        }
        Up(1, from + step * static_cast<float>(steps));
        Frame();
    }
    ScrollRect* scroll = nullptr;
    DragJournal* journal = nullptr;
    engine::RectTransform* content = nullptr;
};

TEST_F(UiScrollRect, DragsArriveInOrderAndTheContentFollowsTheFinger) {
    scroll->inertia = false;         // so the content rests where the finger left it
    Swipe({640, 400}, {7, -30}, 4);  // up and a little sideways
    EXPECT_EQ(journal->entries, (std::vector<std::string>{"begin", "drag", "drag", "drag", "drag", "end"}));
    EXPECT_EQ(journal->travel, glm::vec2(28, -120));
    // From where the drag began (past the threshold) the content went up with the finger, and not sideways.
    const glm::vec2 released = content->anchoredPosition();
    EXPECT_EQ(released.x, 0.0f);
    EXPECT_NEAR(released.y, 90.0f, 1e-3f);
}

TEST_F(UiScrollRect, LetGoTheContentGlidesThenStopsAndATouchStopsItAtOnce) {
    Swipe({640, 400}, {0, -30}, 4);
    const float released = content->anchoredPosition().y;
    ASSERT_GT(scroll->velocity().y, 0.0f);
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    const float gliding = content->anchoredPosition().y;
    EXPECT_GT(gliding, released + 10.0f);
    for (int i = 0; i < 600; ++i) {
        Frame();
    }
    EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f));
    const float stopped = content->anchoredPosition().y;
    Frame();
    EXPECT_EQ(content->anchoredPosition().y, stopped);
    EXPECT_LT(stopped, 900.0f) << "the glide ended inside the list";

    Swipe({640, 400}, {0, -30}, 4);
    Frame();
    ASSERT_GT(scroll->velocity().y, 0.0f);
    Down(2, {640, 400});
    Frame();
    EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f));
    Up(2, {640, 400});
    Frame();
}

TEST_F(UiScrollRect, PastTheTopTheContentSpringsBackWhenElasticAndNeverGoesWhenClamped) {
    struct Case {
        ScrollMovement movement;
        bool entersPastTheEdge;
    };
    for (const Case c : {Case{ScrollMovement::Elastic, true}, Case{ScrollMovement::Clamped, false}}) {
        SCOPED_TRACE(static_cast<int>(c.movement));
        scroll->movementType = c.movement;
        content->SetAnchoredPosition({0, 0});
        // Drag down by 150 pixels past the threshold: the list's top would leave the window's top.
        Down(1, {640, 300});
        Frame();
        for (int i = 1; i <= 6; ++i) {
            MoveTo(1, {640, 300.0f + 30.0f * static_cast<float>(i)});
            Frame();
        }
        const float held = content->anchoredPosition().y;
        if (c.entersPastTheEdge) {
            EXPECT_LT(held, -10.0f);
            EXPECT_GT(held, -150.0f) << "past the edge the content follows the finger less";
        } else {
            EXPECT_EQ(held, 0.0f);
        }
        Up(1, {640, 480});
        for (int i = 0; i < 120; ++i) {
            Frame();
        }
        EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);
        EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f));
    }
}

}  // namespace
