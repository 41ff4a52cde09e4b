// Where elements are: anchors, pivots, the canvas scaling to any window, turns and scales, the order of
// canvases and siblings, canvas groups, masks, and the pointer-over-UI test per finger.
#include <cmath>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_support.h"

namespace {

using engine::GameObject;
using ui_test::Placement;
using ui_test::UiTest;

// Window pixels with y growing downwards, so top is the smaller number, while the placements given
// to elements count y upwards.
struct PixelRect {
    float left, top, right, bottom;
};

// Adds nothing to UiTest; it gives these tests a suite name of their own.
class UiLayout : public UiTest {};

// One set of elements is laid out again for three window shapes. Each expected rectangle is
// checked twice, against the quad that is drawn and against the pixels that answer a pointer, so
// drawing and hit testing cannot drift apart.
TEST_F(UiLayout, AnchorsPivotsAndScalingPlaceElementsForDrawingAndHitting) {
    // scale = window pixels per reference unit: the width and height ratios blended half and half.
    struct Window {
        int width, height;
        float scale;
    };
    // The blend is a geometric mean of the two ratios. For 2560 by 1080 they are 2 and 1.5, and
    // the root of 3 is about 1.73, where a plain average would give 1.75. For 1080 by 1920 they
    // are 0.84375 and 2.6667, whose product 2.25 has the root 1.5.
    const Window windows[] = {{1280, 720, 1.0f}, {2560, 1080, std::sqrt(3.0f)}, {1080, 1920, 1.5f}};
    GameObject& canvas = MakeCanvas();
    // Top-right corner, 20 units in from both edges.
    GameObject& corner = MakeImage(canvas, "Corner", {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100}});
    // Stretched along the bottom of the corner, 10 units shorter at each end, lifted by 5.
    MakeImage(corner, "Strip", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {-20, 30}});
    // The left quarter of the window at any size.
    MakeImage(canvas, "Sidebar", {{0, 0}, {0.25f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // Lower-left pivot, just up and right of the centre.
    MakeImage(canvas, "Centre", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}, {50, 40}});

    for (const Window& window : windows) {
        SCOPED_TRACE(testing::Message() << window.width << "x" << window.height);
        SetScreen(window.width, window.height);
        const float w = static_cast<float>(window.width);
        const float h = static_cast<float>(window.height);
        const float s = window.scale;
        // The offset of 20 and the size of 200 by 100 scale together: at 1280 by 720 this is x
        // 1060 to 1260, y 20 to 120.
        const PixelRect cornerRect{w - 220 * s, 20 * s, w - 20 * s, 120 * s};
        // Listed in drawing order, because quads are matched by index: a parent, then its child,
        // then the parent's next sibling. The sidebar has no factor s, since its anchors alone
        // give its size.
        const std::vector<std::pair<std::string, PixelRect>> expected = {
            {"Corner", cornerRect},
            {"Strip",
             {cornerRect.left + 10 * s, 120 * s - 35 * s, cornerRect.right - 10 * s, 120 * s - 5 * s}},
            {"Sidebar", {0, 0, 0.25f * w, h}},
            {"Centre", {w / 2 + 10 * s, h / 2 - 50 * s, w / 2 + 60 * s, h / 2 - 10 * s}},
        };
        const engine::UiBatch batch = Batch();
        // The loop indexes the quads by the expected list, so the counts have to agree first.
        ASSERT_EQ(batch.quads().size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const auto& [name, r] = expected[i];
            SCOPED_TRACE(name);
            const engine::UiQuad& quad = batch.quads()[i];
            EXPECT_NEAR(quad.min.x, r.left, 0.01f);
            EXPECT_NEAR(quad.min.y, r.top, 0.01f);
            EXPECT_NEAR(quad.max.x, r.right, 0.01f);
            EXPECT_NEAR(quad.max.y, r.bottom, 0.01f);
            // A pixel inside each corner hits the element; a pixel outside does not.
            for (const glm::vec2 p :
                 {glm::vec2(r.left + 1, r.top + 1), glm::vec2(r.right - 1, r.top + 1),
                  glm::vec2(r.left + 1, r.bottom - 1), glm::vec2(r.right - 1, r.bottom - 1)}) {
                EXPECT_EQ(HitName(p), name) << p.x << "," << p.y;
            }
            for (const glm::vec2 p :
                 {glm::vec2(r.left - 1, r.top + 1), glm::vec2(r.right + 1, r.bottom - 1),
                  glm::vec2(r.left + 1, r.top - 1), glm::vec2(r.right - 1, r.bottom + 1)}) {
                // Compares with the element's own name and not with an empty one: just outside the
                // strip, for example, the pointer lands on the corner behind it.
                EXPECT_NE(HitName(p), name) << p.x << "," << p.y;
            }
        }
    }
}

TEST_F(UiLayout, TurnedAndScaledElementsAreHitWhereTheyAreDrawn) {
    GameObject& canvas = MakeCanvas();
    GameObject& holder = MakeElement(canvas, "Holder", {});
    GameObject& bar = MakeImage(holder, "Bar", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 20}});
    // The hit test has to undo this turn, or the bar would still answer along its old horizontal
    // length.
    bar.transform().SetLocalEulerAngles({0, 0, 90});
    // Upright after a quarter turn: 20 wide, 200 tall around the centre of the window.
    EXPECT_EQ(HitName({640, 360 - 90}), "Bar");
    EXPECT_EQ(HitName({640, 360 + 90}), "Bar");
    // Inside the unturned bar, which reached 100 pixels to either side, but outside the upright
    // one, which reaches 10.
    EXPECT_EQ(HitName({640 + 90, 360}), "");
    engine::UiBatch batch = Batch();
    ASSERT_EQ(batch.quads().size(), 1u);
    // The quad keeps its unturned width of 200 and carries the angle beside it, leaving the turn
    // to whoever draws it.
    EXPECT_NEAR(batch.quads()[0].rotationDegrees, 90.0f, 1e-3f);
    EXPECT_NEAR(batch.quads()[0].max.x - batch.quads()[0].min.x, 200.0f, 1e-3f);

    // Scaling the parent halves the bar to 100 long, so it ends 50 pixels from the centre: 40 hits
    // and 60 misses.
    holder.transform().SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_EQ(HitName({640, 360 - 40}), "Bar");
    EXPECT_EQ(HitName({640, 360 - 60}), "");
    batch = Batch();
    EXPECT_NEAR(batch.quads()[0].max.x - batch.quads()[0].min.x, 100.0f, 1e-3f);
}

// SetScreenPosition has to work back through the canvas scale, the panel's turn and its uneven
// scale to find the local position. LocalToScreen and ScreenToLocal then check that result from
// both directions.
TEST_F(UiLayout, AnElementPlacedAtAScreenPointLandsThereUnderTurnedAndScaledParents) {
    // An off-screen arrow or a tour pointer is placed by window pixel, whatever its parents do.
    SetScreen(1920, 1080);
    GameObject& canvas = MakeCanvas();
    GameObject& panel = MakeElement(canvas, "Panel", {{1, 0}, {1, 0}, {1, 0}, {-100, 50}, {400, 300}});
    panel.transform().SetLocalEulerAngles({0, 0, 30});
    // Different factors for x and y, so a solution that assumed one common scale would miss the
    // target.
    panel.transform().SetLocalScale({0.5f, 2.0f, 1});
    GameObject& arrow = MakeImage(panel, "Arrow", {{0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {20, 20}});
    auto& rect = *arrow.FindComponent<engine::RectTransform>();
    for (const glm::vec2 target : {glm::vec2(300, 200), glm::vec2(1700, 900), glm::vec2(960, 540)}) {
        // Called for one target after another on the same element, so a result that depended on
        // the previous position would show.
        rect.SetScreenPosition(target);
        // The local origin is the element's pivot, here its centre.
        const glm::vec2 placed = rect.LocalToScreen({0, 0});
        EXPECT_NEAR(placed.x, target.x, 1e-2f);
        EXPECT_NEAR(placed.y, target.y, 1e-2f);
        EXPECT_NEAR(glm::length(rect.ScreenToLocal(target)), 0.0f, 1e-3f);
        // The arrow measures 15 by 60 pixels here: 20 units times the canvas scale of 1.5, times
        // 0.5 and 2. Its centre therefore lies well inside.
        EXPECT_EQ(HitName(target), "Arrow");
    }
}

// Sort order decides between canvases and the hierarchy decides within one. Drawing runs from back
// to front and hit testing picks the topmost, so both must come from the same order.
TEST_F(UiLayout, CanvasesDrawAndCatchInSortOrderThenHierarchyOrder) {
    const glm::vec4 red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1), white(1), grey(0.5f, 0.5f, 0.5f, 1);
    const Placement full{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    // Earlier in the hierarchy but sorted above the other canvas.
    GameObject& front = MakeCanvas("Front", 1);
    MakeImage(front, "FrontImage", full, green);
    // A covers x 0 to 100 and B x 50 to 150, both at the middle of the left edge, so they share x
    // 50 to 100.
    MakeImage(front, "A", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {100, 100}}, blue);
    MakeImage(front, "B", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {50, 0}, {100, 100}}, white);
    GameObject& back = MakeCanvas("Back", 0);
    MakeImage(back, "BackImage", full, red);
    // A control of the back canvas lifted above everything, as a highlighted step of a guided tour.
    GameObject& highlight =
        MakeImage(back, "Highlight", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}}, grey);
    // A nested canvas takes its element out of the parent's order while overrideSorting is on. At
    // 2 it stands above Front, which has 1.
    auto& lift = highlight.AddComponent<engine::Canvas>();
    lift.overrideSorting = true;
    lift.sortingOrder = 2;

    // Each image has a colour of its own, so the list of colours is the drawing order.
    auto colours = [&] {
        std::vector<glm::vec4> drawn;
        const engine::UiBatch batch = Batch();
        for (const engine::UiQuad& quad : batch.quads()) {
            drawn.push_back(quad.color);
        }
        return drawn;
    };
    EXPECT_EQ(colours(), (std::vector<glm::vec4>{red, green, blue, white, grey}));
    EXPECT_EQ(HitName({640, 360}), "Highlight");
    EXPECT_EQ(HitName({75, 360}), "B");  // A and B overlap there; the later sibling is on top
    EXPECT_EQ(HitName({25, 360}), "A");
    EXPECT_EQ(HitName({1000, 100}), "FrontImage");

    // Without the override the sorting order of 2 has no effect. Highlight falls back to its place
    // after BackImage, and the full-window FrontImage covers it for both drawing and pointers.
    lift.overrideSorting = false;
    EXPECT_EQ(colours(), (std::vector<glm::vec4>{red, grey, green, blue, white}));
    EXPECT_EQ(HitName({640, 360}), "FrontImage");
}

// Group alphas multiply down the hierarchy: 0.8 for the image times 0.5 and 0.5 gives 0.2. At zero
// the subtree is neither drawn nor hit, while blocksRaycasts turned off removes the hit and leaves
// the drawing. A group that ignores its parents starts afresh, so the outer zero does not reach
// it.
TEST_F(UiLayout, CanvasGroupsFadeSubtreesAndAtZeroLetPointersThrough) {
    struct Case {
        const char* name;
        float outerAlpha, innerAlpha;
        bool innerBlocks, innerIgnoresParents;
        const char* hit;
        float drawnAlpha;  // of the inner image; -1 when it is not drawn
    };
    const Case cases[] = {
        {"opaque", 1, 1, true, false, "Inner", 0.8f},
        {"faded out", 1, 0, true, false, "Below", -1},
        {"faded out above", 0, 1, true, false, "Below", -1},
        {"halves multiply", 0.5f, 0.5f, true, false, "Inner", 0.2f},
        {"passes pointers through", 1, 1, false, false, "Below", 0.8f},
        {"ignores the faded parent", 0, 1, true, true, "Inner", 0.8f},
    };
    GameObject& canvas = MakeCanvas();
    // Fills the window behind the inner image, so a pointer that is let through has a known
    // element to land on.
    MakeImage(canvas, "Below", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    GameObject& outer = MakeElement(canvas, "Outer", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto& outerGroup = outer.AddComponent<engine::CanvasGroup>();
    GameObject& inner =
        MakeImage(outer, "Inner", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}},
                  glm::vec4(1, 1, 1, 0.8f));
    auto& innerGroup = inner.AddComponent<engine::CanvasGroup>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All four settings are written in each case, so none carries over from the case before.
        outerGroup.alpha = c.outerAlpha;
        innerGroup.alpha = c.innerAlpha;
        innerGroup.blocksRaycasts = c.innerBlocks;
        innerGroup.ignoreParentGroups = c.innerIgnoresParents;
        EXPECT_EQ(HitName({640, 360}), c.hit);
        const engine::UiBatch batch = Batch();
        const engine::UiQuad* drawn = nullptr;
        for (const engine::UiQuad& quad : batch.quads()) {
            // Tells the two images apart by width: Inner is 100 pixels wide, Below is 1280.
            if (quad.max.x - quad.min.x < 200) drawn = &quad;
        }
        if (c.drawnAlpha < 0) {
            EXPECT_EQ(drawn, nullptr);
        } else {
            ASSERT_NE(drawn, nullptr);
            EXPECT_NEAR(drawn->color.a, c.drawnAlpha, 1e-5f);
        }
    }
}

// The mask limits its children to the viewport's rectangle. The row reaches 300 pixels to each
// side of the centre but answers only within the viewport's 100.
TEST_F(UiLayout, AMaskClipsItsChildrenForDrawingAndHitting) {
    GameObject& canvas = MakeCanvas();
    GameObject& viewport =
        MakeElement(canvas, "Viewport", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}});
    viewport.AddComponent<engine::RectMask>();
    MakeImage(viewport, "Row", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 50}});
    EXPECT_EQ(HitName({640 + 90, 360}), "Row");
    EXPECT_EQ(HitName({640 + 150, 360}), "");  // on the row, outside the viewport
    const engine::UiBatch batch = Batch();
    // The viewport has no image of its own, so the row is the one quad.
    ASSERT_EQ(batch.quads().size(), 1u);
    ASSERT_TRUE(batch.quads()[0].hasClip);
    // Left, top, right and bottom in window pixels: the 200 by 200 viewport around the centre at
    // (640, 360).
    EXPECT_EQ(batch.quads()[0].clip, glm::vec4(540, 260, 740, 460));
}

// The answer is kept for each finger by its id, with -1 for the mouse, and follows the pointers as
// of the latest frame. Only something that catches input counts, so a label or a display-only
// canvas under the finger does not.
TEST_F(UiLayout, PointerOverUiIsAnsweredPerFingerAndForTheMouse) {
    GameObject& canvas = MakeCanvas();
    MakeImage(canvas, "Button", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200}});  // lower left
    GameObject& label = MakeElement(canvas, "Label", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {300, 100}});
    label.AddComponent<engine::Text>().text = "Kills: 3";
    GameObject& markers = MakeCanvas("Markers");
    // The marker is still an image under finger 7; this flag alone takes its canvas out of the
    // test.
    markers.FindComponent<engine::Canvas>()->receivesInput = false;
    MakeImage(markers, "Marker", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64}});

    engine::UiSystem& ui = runtime.ui();
    // In window pixels: the button spans x 0 to 200 and y 520 to 720, the label x 980 to 1280 and
    // y 0 to 100, the marker x 608 to 672 and y 328 to 392.
    const glm::vec2 onButton(100, 620), onNothing(900, 400), onLabel(1200, 40), onMarker(640, 360);
    Down(3, onButton);
    Down(5, onNothing);
    Down(6, onLabel);
    Down(7, onMarker);
    Push(engine::InputEvent::Kind::MouseMove, 0, onButton);
    // The queued events are handled here; asking before the frame would not yet see them.
    Frame();
    EXPECT_TRUE(ui.IsPointerOverUi(3));
    EXPECT_FALSE(ui.IsPointerOverUi(5));
    EXPECT_FALSE(ui.IsPointerOverUi(6)) << "labels catch no pointers";
    EXPECT_FALSE(ui.IsPointerOverUi(7)) << "a display-only canvas catches no pointers";
    EXPECT_FALSE(ui.IsPointerOverUi(9)) << "a finger that is not down is over nothing";
    EXPECT_TRUE(ui.IsPointerOverUi(-1));

    // Sliding from the battlefield onto the button is noticed on the frame it happens.
    MoveTo(5, onButton);
    // Fingers 3 and 5 change places in one frame, so an answer mixed up between ids or left over
    // from the last frame would fail.
    MoveTo(3, onNothing);
    Push(engine::InputEvent::Kind::MouseMove, 0, onNothing);
    Frame();
    EXPECT_TRUE(ui.IsPointerOverUi(5));
    EXPECT_FALSE(ui.IsPointerOverUi(3));
    EXPECT_FALSE(ui.IsPointerOverUi(-1));
}

}  // namespace
