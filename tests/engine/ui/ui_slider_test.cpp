// Sliders: the value follows the finger along the track in every direction, the fill and handle follow the
// value, and listeners hear each change with the value.
#include <vector>

#include "engine/reflect/registry.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_test_support.h"

namespace {

using engine::GameObject;
using engine::Slider;
using engine::SliderDirection;
using ui_test::Placement;
using ui_test::UiTest;

class SensitivityReceiver : public engine::Behaviour {
  public:
    void ChangFOV(float value) { values.push_back(value); }
    std::vector<float> values;
};

class UiSlider : public UiTest {
  protected:
    UiSlider() {
        GameObject& canvas = MakeCanvas();
        // A 400×40 track centred in the window: x from 440 to 840, y from 340 to 380.
        GameObject& object =
            MakeImage(canvas, "Sensitivity", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40}});
        slider = &object.AddComponent<Slider>();
        const Placement stretch{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
        GameObject& fillArea = MakeElement(object, "FillArea", stretch);
        slider->fillRect = MakeImage(fillArea, "Fill", stretch).FindComponent<engine::RectTransform>();
        GameObject& handleArea = MakeElement(object, "HandleArea", stretch);
        slider->handleRect = MakeImage(handleArea, "Handle", {{0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {20, 0}})
                                 .FindComponent<engine::RectTransform>();
        slider->valueChanged.Add(this, [this](float v) { heard.push_back(v); });
    }
    void Drag(glm::vec2 from, glm::vec2 to) {
        Down(1, from);
        Frame();
        MoveTo(1, (from + to) * 0.5f);
        Frame();
        MoveTo(1, to);
        Frame();
        Up(1, to);
        Frame();
    }
    Slider* slider = nullptr;
    std::vector<float> heard;
};

TEST_F(UiSlider, TheValueFollowsTheFingerAlongTheTrack) {
    struct Case {
        SliderDirection direction;
        float min, max;
        bool whole;
        glm::vec2 from, to;
        float expected;
    };
    const Case cases[] = {
        {SliderDirection::LeftToRight, 0, 1, false, {460, 360}, {740, 360}, 0.75f},
        {SliderDirection::LeftToRight, 0, 1, false, {700, 360}, {1200, 300}, 1.0f},  // past the end: clamped
        {SliderDirection::RightToLeft, 0, 1, false, {800, 360}, {740, 360}, 0.25f},
        {SliderDirection::LeftToRight, 1, 10, true, {460, 360}, {580, 360}, 4.0f},  // 4.15 rounds to 4
        {SliderDirection::BottomToTop, 0, 2, false, {640, 380}, {640, 350}, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.direction) << " to " << c.expected);
        slider->direction = c.direction;
        slider->minValue = c.min;
        slider->maxValue = c.max;
        slider->wholeNumbers = c.whole;
        slider->SetValueWithoutNotify(c.min);
        heard.clear();
        Drag(c.from, c.to);
        EXPECT_NEAR(slider->value, c.expected, 1e-4f);
        ASSERT_FALSE(heard.empty());
        EXPECT_NEAR(heard.back(), c.expected, 1e-4f);
    }
}

TEST_F(UiSlider, FillAndHandleFollowTheValueAndDataListenersGetIt) {
    runtime.registry()
        .Class<SensitivityReceiver>("UiTestSensitivity")
        .Method("ChangFOV", &SensitivityReceiver::ChangFOV);
    GameObject& camera = runtime.CreateObject("Camera");
    auto& receiver = camera.AddComponent<SensitivityReceiver>();
    engine::UiCall call;
    call.target = &camera;
    call.className = "UiTestSensitivity";
    call.method = "ChangFOV";
    slider->onValueChanged = {call};

    slider->maxValue = 8;
    slider->SetValue(2);
    slider->SetValue(2);  // no change, no news
    EXPECT_EQ(receiver.values, std::vector<float>{2.0f});
    EXPECT_EQ(heard, std::vector<float>{2.0f});
    // A quarter of the track: the fill ends and the handle sits at x = 440 + 100.
    EXPECT_EQ(slider->fillRect->anchorMax.x, 0.25f);
    EXPECT_NEAR(slider->handleRect->ScreenBounds().x, 540 - 10, 1e-3f);

    // Written straight into the field (as automation does) the value shows after the next frame, silently.
    slider->value = 6;
    Frame();
    EXPECT_EQ(slider->fillRect->anchorMax.x, 0.75f);
    EXPECT_EQ(receiver.values.size(), 1u);
}

TEST_F(UiSlider, ANonInteractableSliderIgnoresTheFinger) {
    slider->interactable = false;
    slider->SetValueWithoutNotify(0.5f);
    Drag({460, 360}, {820, 360});
    EXPECT_EQ(slider->value, 0.5f);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
