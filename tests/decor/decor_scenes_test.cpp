// The decorations where players meet them: the menu's patrol, its throttle and its little range board, the
// signal smoke over Basic Training's first range, spent blasts tidying themselves away, and the river of
// Night Shift.
#include <string>

#include "../scenes/scene_fixture.h"
#include "actors/bezier_random_spline.h"
#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace {

// Opens whole scenes by number and checks their decorations through object paths. The helpers turn
// a UI element's path into a pixel and feed mouse events to the runtime, one frame at a time.
class DecorScenesTest : public SceneFixture {
  protected:
    glm::vec2 ScreenCentre(const std::string& path) const {
        return At(path)->FindComponent<engine::RectTransform>()->LocalToScreen(glm::vec2(0.0f));
    }
    void Mouse(engine::InputEvent::Kind kind, glm::vec2 pixel) {
        runtime->input().Push({kind, 0, pixel, ""});
        Frames(1);
    }
};

TEST_F(DecorScenesTest, TheMenuPatrolAnswersItsThrottleAndTheSightClearsTheHostileItIsDroppedOn) {
    Open(2);
    Frames(1);
    EXPECT_EQ(At("/PatrolArea"), nullptr) << "the designer's marker of the patrol's box is gone in play";
    auto* spline = At("/Patrol")->FindComponent<BezierRandomSpline>();
    auto* exhaust = At("/Patrol/Exhaust")->FindComponent<engine::ParticleSystem>();
    // Waits out the first five seconds of the clock, in which a sudden rise sets off no burst, so
    // the throttle move below can smoke at once.
    Seconds(5.5f);
    EXPECT_FALSE(exhaust->isEmitting());
    At("/Canvas/Home/Patrol/Throttle")->FindComponent<engine::Slider>()->SetValue(8.0f);
    Frames(1);
    EXPECT_EQ(spline->speed, 8.0f);
    EXPECT_TRUE(exhaust->isEmitting()) << "opening the throttle at once bursts the exhaust";

    const std::string range = "/Canvas/Home/Patrol/Range/";
    const glm::vec2 sight = ScreenCentre(range + "Sight");
    // Read before the drag, because Hostile2 is gone afterwards and its path no longer leads to a
    // rect.
    const glm::vec2 last = ScreenCentre(range + "Hostile2");
    Mouse(engine::InputEvent::Kind::MouseDown, sight);
    Mouse(engine::InputEvent::Kind::MouseMove, sight + glm::vec2(4.0f, 0.0f));
    Mouse(engine::InputEvent::Kind::MouseMove, sight + glm::vec2(12.0f, 0.0f));
    Mouse(engine::InputEvent::Kind::MouseMove, last);
    Mouse(engine::InputEvent::Kind::MouseUp, last);
    Frames(1);
    EXPECT_NEAR(glm::distance(ScreenCentre(range + "Sight"), last), 0.0f, 1.0f);
    EXPECT_EQ(At(range + "Hostile2"), nullptr);
    EXPECT_NE(At(range + "Hostile0"), nullptr) << "jumped over, never dropped on";
    EXPECT_NE(At(range + "Hostile1"), nullptr);
}

TEST_F(DecorScenesTest, BasicTrainingMarksItsFirstRangeWithSmokeForAWhile) {
    Open(3);
    Frames(1);
    EXPECT_FALSE(Shown("/RangeSmoke"));
    ReadBriefingAndContinue();
    EXPECT_TRUE(Shown("/RangeSmoke"));
    const float shownAt = runtime->clock().time();
    // Together with the check below, this holds the smoke to more than 8 seconds after the
    // briefing and at most 16.
    EXPECT_TRUE(RunUntil([&] { return !Shown("/RangeSmoke"); }, 16.0f));
    // CONTINUE lit it a few seconds before the drone was handed back.
    EXPECT_GT(runtime->clock().time() - shownAt, 8.0f);
}

TEST_F(DecorScenesTest, ASpentBlastTidiesItselfAwayWhoeverLeftIt) {
    Open(3);
    Frames(1);
    engine::LoadError error;
    const engine::Template* blast = runtime->scenes().FindTemplate("explosion", error);
    ASSERT_NE(blast, nullptr) << error.ToString();
    // A Ref turns false once its object is destroyed, so it can still be asked after the blast is
    // gone, when a plain pointer would dangle.
    const engine::Ref<engine::GameObject> left(
        runtime->scenes().Instantiate(*blast, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
    Seconds(3.0f);
    EXPECT_TRUE(left) << "still smoking";
    // The two waits bracket the lifetime: still there at 3.0 seconds, gone by 3.6.
    Seconds(0.6f);
    EXPECT_FALSE(left);
}

TEST_F(DecorScenesTest, NightShiftsRiverFlows) {
    Open(7);
    Frames(1);
    const auto offset = [&] {
        return At("/River")->FindComponent<engine::MeshRenderer>()->OwnMaterial().mainTextureOffset();
    };
    const glm::vec2 before = offset();
    Seconds(2.0f);
    // Distance ignores direction, so the river may flow either way; what counts is that the
    // texture offset moved.
    EXPECT_GT(glm::distance(offset(), before), 0.05f);
}

}  // namespace
