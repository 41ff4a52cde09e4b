// Mission preparation: what the scene looks like before the first frame, when the intro flight starts or the
// player gets control at once, and the space key's hand-over.
#include "missions/mission1_manager.h"
#include "engine/ui/canvas_group.h"
#include "missions/set_timer_text.h"
#include "missions/stage_fixture.h"
#include "player/cam_mov_script.h"
#include "player/night_vision_image_effect.h"

namespace missions_test {
namespace {

class Mission1ManagerTest : public StageFixture {
  protected:
    /// The drone rig with its aiming camera and camera mover, a point of interest, the player's post, the
    /// off-screen indicators and the preparation script.
    void Build(bool performLerp) {
        rig = &Create("CameraRig", {0.0f, 40.0f, 0.0f});
        look = &rig->AddComponent<SmoothMouseLook>();
        mover = &rig->AddComponent<CamMovScript>();
        mover->lerpMultiplier = 1.0f;
        mover->ExcludeStopAll = true;
        engine::GameObject& poi = Create("PointOfInterest", {80.0f, 30.0f, 60.0f});
        engine::GameObject& post = Create("Post", {0.0f, 0.0f, 0.0f});
        mover->LerpPos1 = &poi.transform();
        mover->TargetTooLookAt1 = &poi.transform();
        mover->PositionToRetunTo = &post.transform();
        indicators = &Create("OffScreenCanvas").AddComponent<engine::CanvasGroup>();
        prep = &Create("Preparation").AddComponent<Mission1Manager>();
        prep->Player = rig;
        prep->OffScreenIndicator = indicators;
        prep->PerformLerp = performLerp;
    }

    engine::GameObject* rig = nullptr;
    SmoothMouseLook* look = nullptr;
    CamMovScript* mover = nullptr;
    engine::CanvasGroup* indicators = nullptr;
    Mission1Manager* prep = nullptr;
};

TEST_F(Mission1ManagerTest, BeforeTheFirstFrameItSwitchesTheSceneSkippingEmptyEntries) {
    Build(true);
    briefing->gameObject().SetActive(true);
    engine::GameObject& wake = Create("Wake", glm::vec3(0.0f), false);
    engine::GameObject& sleep = Create("Sleep");
    engine::GameObject& gone = Create("Gone", glm::vec3(0.0f), false);
    prep->ObjectsToEnable = {nullptr, &gone, &wake};
    prep->ObjectsToDisable = {&sleep, nullptr};
    // The destroyed entry is gone before the script's first frame.
    prep->gameObject().SetActive(false);
    runtime->Destroy(gone);
    Frames(1);
    prep->gameObject().SetActive(true);
    Frames(1);
    EXPECT_TRUE(wake.activeSelf());
    EXPECT_FALSE(sleep.activeSelf());
    EXPECT_FALSE(play->gameObject().activeSelf());
    EXPECT_FALSE(briefing->gameObject().activeSelf());
    EXPECT_EQ(indicators->alpha, 0.0f);
}

TEST_F(Mission1ManagerTest, TheViewOpensInTheMissionsNightVisionState) {
    for (const bool night : {true, false}) {
        SCOPED_TRACE(night);
        Restart();
        Build(true);
        engine::GameObject& camera = Create("Main Camera");
        auto& effect = camera.AddComponent<NightVisionImageEffect>();
        effect.SetEnabled(!night);
        look->NightVisionCam = &camera;
        prep->IsNightVision = night;
        SmoothMouseLook::NightVision = !night;
        Frames(1);
        EXPECT_EQ(effect.enabled(), night);
        EXPECT_EQ(SmoothMouseLook::NightVision, !night);
    }
}

TEST_F(Mission1ManagerTest, WithTheIntroFlightTheFlightStartsOneSecondAfterTheLoadAndOpensTheBriefing) {
    Build(true);
    Seconds(0.9f);
    EXPECT_FALSE(mover->LerpStart);
    EXPECT_FALSE(mover->LerpToObject);
    Seconds(0.2f);
    EXPECT_TRUE(mover->LerpStart);
    EXPECT_TRUE(mover->LerpToObject);
    EXPECT_FALSE(mover->LerpToOriginalPos);
    EXPECT_FALSE(play->gameObject().activeSelf());
    EXPECT_EQ(indicators->alpha, 0.0f);
    // At the point of interest the camera mover opens the briefing; the flight is started only once.
    Seconds(1.5f);
    EXPECT_TRUE(briefing->gameObject().activeSelf());
    EXPECT_GE(mover->lerpPct, 1.0f);
}

TEST_F(Mission1ManagerTest, WithoutTheIntroFlightThePlayerGetsControlOnTheFirstFrame) {
    Build(false);
    mover->LerpStart = true;
    Frames(1);
    EXPECT_TRUE(mover->LerpToOriginalPos);
    EXPECT_FALSE(mover->LerpToObject);
    EXPECT_EQ(indicators->alpha, 1.0f);
    // The return flight hands the camera back with the play controls shown.
    Seconds(1.5f);
    EXPECT_TRUE(play->gameObject().activeSelf());
    EXPECT_TRUE(look->enabled());
}

TEST_F(Mission1ManagerTest, TheSpaceKeyClosesTheBriefingAndHandsControlOver) {
    Build(true);
    Seconds(2.5f);
    ASSERT_TRUE(briefing->gameObject().activeSelf());
    ASSERT_FALSE(play->gameObject().activeSelf());
    Key(true, "Space");
    Frames(1);
    Key(false, "Space");
    Frames(1);
    EXPECT_FALSE(briefing->gameObject().activeSelf());
    EXPECT_TRUE(mover->LerpToOriginalPos);
    EXPECT_EQ(indicators->alpha, 1.0f);
    Seconds(1.5f);
    EXPECT_TRUE(play->gameObject().activeSelf());
    EXPECT_FALSE(briefing->gameObject().activeSelf());
    EXPECT_TRUE(GameManager::StartMission) << "closing the briefing with Space starts the mission";
    EXPECT_FALSE(setTimerText::stop) << "and its clock";

    // In play, Space has no briefing to close: the camera is not flown back to its post.
    mover->LerpToOriginalPos = false;
    Key(true, "Space");
    Frames(1);
    Key(false, "Space");
    Frames(1);
    EXPECT_FALSE(mover->LerpToOriginalPos);
}

}  // namespace
}  // namespace missions_test
