// What an image and a label put in the drawing list: fills cut the rectangle and the sprite together, a
// radial fill goes to the renderer as a sweep, colours carry the canvas groups' alpha and labels scale with
// the window.
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_support.h"

namespace {

using engine::GameObject;
using engine::UiFillMethod;
using ui_test::UiTest;

// The tests set fields on a gauge or a label, build the drawing list with Batch and check the quad
// or text in it. No frame has to run: the list is made from the fields as they are at the call.
class UiImage : public UiTest {
  protected:
    // A 400×100 image whose lower-left corner sits at pixel (100, 600) of the 1280×720 window.
    engine::Image& MakeGauge() {
        // Anchored and pivoted at the lower left, 100 units in and 120 up. At the window's
        // reference size a unit is a pixel, and pixel rows count downwards, so the gauge spans x
        // 100 to 500 and y 500 to 600.
        GameObject& canvas = MakeCanvas();
        return *MakeImage(canvas, "Gauge", {{0, 0}, {0, 0}, {0, 0}, {100, 120}, {400, 100}})
                    .FindComponent<engine::Image>();
    }
};

// A straight fill trims the rectangle and the sprite's coordinates by the same share, so the
// sprite is cut off and not squeezed.
TEST_F(UiImage, StraightFillsShowTheirShareOfRectangleAndSprite) {
    struct Case {
        UiFillMethod method;
        // The side the fill grows from: 0 is left or bottom, 1 is right or top.
        int origin;
        float amount;
        glm::vec2 min, max;  // pixels
        glm::vec4 uv;
    };
    // A quarter of the 400 pixels is 100: from the left that leaves x 100 to 200 with u 0 to 0.25,
    // from the right x 400 to 500 with u 0.75 to 1. With no fill method the amount of 0.3 is
    // ignored.
    const Case cases[] = {
        {UiFillMethod::None, 0, 0.3f, {100, 500}, {500, 600}, {0, 0, 1, 1}},
        {UiFillMethod::Horizontal, 0, 0.25f, {100, 500}, {200, 600}, {0, 0, 0.25f, 1}},
        {UiFillMethod::Horizontal, 1, 0.25f, {400, 500}, {500, 600}, {0.75f, 0, 1, 1}},
        {UiFillMethod::Horizontal, 0, 1.7f, {100, 500}, {500, 600}, {0, 0, 1, 1}},  // clamped to full
        // From the bottom the sprite's lower rows show; v counts from the top row.
        {UiFillMethod::Vertical, 0, 0.4f, {100, 560}, {500, 600}, {0, 0.6f, 1, 1}},
        {UiFillMethod::Vertical, 1, 0.4f, {100, 500}, {500, 540}, {0, 0, 1, 0.4f}},
    };
    engine::Image& gauge = MakeGauge();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount);
        gauge.fillMethod = c.method;
        gauge.fillOrigin = c.origin;
        gauge.fillAmount = c.amount;
        const engine::UiBatch batch = Batch();
        // Must hold before the first quad is read.
        ASSERT_EQ(batch.quads().size(), 1u);
        const engine::UiQuad& quad = batch.quads()[0];
        EXPECT_EQ(quad.fillMethod, 0) << "a straight fill is already cut";
        EXPECT_NEAR(quad.min.x, c.min.x, 1e-3f);
        EXPECT_NEAR(quad.min.y, c.min.y, 1e-3f);
        EXPECT_NEAR(quad.max.x, c.max.x, 1e-3f);
        EXPECT_NEAR(quad.max.y, c.max.y, 1e-3f);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(quad.uvRect[i], c.uv[i], 1e-5f) << i;
        }
    }
}

TEST_F(UiImage, EmptyFillsDrawNothingAndRadialFillsGoToTheRendererAsASweep) {
    engine::Image& gauge = MakeGauge();
    // Nothing to show means no quad at all, not one of zero size, and a negative amount counts as
    // empty.
    for (UiFillMethod method : {UiFillMethod::Horizontal, UiFillMethod::Vertical, UiFillMethod::Radial360}) {
        gauge.fillMethod = method;
        gauge.fillAmount = 0.0f;
        EXPECT_TRUE(Batch().IsEmpty()) << static_cast<int>(method);
        gauge.fillAmount = -0.5f;
        EXPECT_TRUE(Batch().IsEmpty()) << static_cast<int>(method);
    }
    // A sweep cannot be cut as a rectangle, so the quad keeps the full 400 by 100 and carries
    // origin, direction and amount along.
    gauge.fillMethod = UiFillMethod::Radial360;
    gauge.fillOrigin = 2;
    gauge.fillClockwise = false;
    gauge.fillAmount = 0.6f;
    const engine::UiBatch batch = Batch();
    ASSERT_EQ(batch.quads().size(), 1u);
    const engine::UiQuad& quad = batch.quads()[0];
    EXPECT_EQ(quad.fillMethod, static_cast<int>(UiFillMethod::Radial360));
    EXPECT_EQ(quad.fillOrigin, 2);
    EXPECT_FALSE(quad.fillClockwise);
    EXPECT_FLOAT_EQ(quad.fillAmount, 0.6f);
    EXPECT_EQ(quad.min, glm::vec2(100, 500));
    EXPECT_EQ(quad.max, glm::vec2(500, 600));
}

TEST_F(UiImage, SpritesColoursAndGroupAlphaReachTheQuad) {
    engine::Image& gauge = MakeGauge();
    // An 8 by 4 texture with four bytes per pixel, all at 255, so it adds no tint of its own.
    gauge.sprite =
        engine::Sprite(engine::Texture::Create("bar_frame", {8, 4}, std::vector<uint8_t>(8 * 4 * 4, 255)));
    gauge.color = {1, 0.5f, 0.25f, 0.8f};
    // The group goes on the gauge's parent, the canvas, and its alpha multiplies the image's: 0.8
    // times 0.5 gives the 0.4 expected below, with red, green and blue untouched.
    gauge.gameObject().transform().parent()->gameObject().AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    engine::UiBatch batch = Batch();
    ASSERT_EQ(batch.quads().size(), 1u);
    EXPECT_EQ(batch.quads()[0].sprite, "bar_frame");
    EXPECT_EQ(batch.quads()[0].color, glm::vec4(1, 0.5f, 0.25f, 0.4f));

    // Takes the size from the sprite's 8 by 4 texture in place of the 400 by 100 set before.
    gauge.SetNativeSize();
    // The earlier list is a snapshot and does not follow the change, so it has to be built again.
    batch = Batch();
    EXPECT_EQ(batch.quads()[0].max - batch.quads()[0].min, glm::vec2(8, 4));

    gauge.SetEnabled(false);
    EXPECT_TRUE(Batch().IsEmpty());
}

TEST_F(UiImage, LabelsScaleTheirFontWithTheWindowAndKeepTheirSettings) {
    GameObject& canvas = MakeCanvas();
    GameObject& object = MakeElement(canvas, "Score", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {300, 40}});
    auto& label = object.AddComponent<engine::Text>();
    label.text = "Score 120";
    label.fontSize = 24;
    label.alignment = engine::UiTextAlignment::MiddleCenter;
    label.wrap = false;
    label.bold = true;
    // Set after the label is made, so the scale must be applied when the list is built. 1920 by
    // 1080 is 1.5 times the 1280 by 720 reference in both directions.
    SetScreen(1920, 1080);
    const engine::UiBatch batch = Batch();
    ASSERT_EQ(batch.texts().size(), 1u);
    const engine::UiText& text = batch.texts()[0];
    EXPECT_EQ(text.text, "Score 120");
    // 24 units times 1.5.
    EXPECT_FLOAT_EQ(text.pixelSize, 36.0f);
    // The width of 300 becomes 450, so 225 on each side of the centre at 960. The top edge is 10
    // units down, which is 15 pixels, and 40 units of height add 60 to reach 75.
    EXPECT_EQ(text.min, glm::vec2(960 - 225, 15));
    EXPECT_EQ(text.max, glm::vec2(960 + 225, 75));
    EXPECT_EQ(text.alignment, static_cast<int>(engine::UiTextAlignment::MiddleCenter));
    EXPECT_FALSE(text.wrap);
    EXPECT_TRUE(text.bold);
}

}  // namespace
