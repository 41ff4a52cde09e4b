// Scripted camera flights and the wobble: how long a flight takes, who it wakes, the state the aiming camera
// is handed back in, and how far the wobble may stray.
#include <cmath>

#include "core/gamplaymanager.h"
#include "core/menu.h"
#include "player/cam_mov_script.h"
#include "player/camera_shake.h"
#include "player/noise.h"
#include "player/player_fixture.h"

namespace player_test {
namespace {

// Flies a scripted camera between a point of interest and the player's post, one frame at a time,
// and checks when each flight ends and what state it leaves behind. The flight tests call BuildRig
// first, because the pointers below stay null until then, and they run a frame before starting a
// flight. FlightSeconds then steps the world until the flight's progress is complete.
// GameManager::StartMission is static and shows whether the enemies are awake. The wobble test
// uses no rig and samples its own objects.
class CameraMovesTest : public PlayerFixture {
  protected:
    /// The camera rig with its aiming camera and its flight script, a point of interest and the player's
    /// post.
    void BuildRig() {
        engine::GameObject& managerObject = Create("GameManager");
        manager = &managerObject.AddComponent<GameManager>();
        // The two heights differ so the return flight can be checked in two stages: it must arrive
        // at y = 15, and the aiming camera must then climb to 40.
        manager->ZoomFov = 15.0f;
        manager->CurrentZoom = 40.0f;
        rig = &Create("CameraRig", {0.0f, 40.0f, 0.0f});
        look = &rig->AddComponent<SmoothMouseLook>();
        moves = &rig->AddComponent<CamMovScript>();
        moves->LerpStart = true;
        poi = &Create("PointOfInterest", {100.0f, 30.0f, 50.0f});
        post = &Create("Post", {-20.0f, 0.0f, 10.0f});
        moves->LerpPos1 = &poi->transform();
        moves->TargetTooLookAt1 = &poi->transform();
        moves->PositionToRetunTo = &post->transform();
    }
    /// Frames until the running flight's progress reaches 1, in seconds; -1 if it does not within `limit`.
    float FlightSeconds(float limit) {
        // Read before the first step, so the result includes the frame in which the flight
        // arrives.
        const double begin = runtime->clock().preciseTime();
        for (int frame = 0; frame < static_cast<int>(limit * 60.0f); ++frame) {
            Frames(1);
            // Returns in the arrival frame itself, so whatever the caller steps next is counted
            // from the arrival.
            if (moves->lerpPct >= 1.0f) return static_cast<float>(runtime->clock().preciseTime() - begin);
        }
        return -1.0f;
    }

    GameManager* manager = nullptr;
    engine::GameObject* rig = nullptr;
    SmoothMouseLook* look = nullptr;
    CamMovScript* moves = nullptr;
    engine::GameObject* poi = nullptr;
    engine::GameObject* post = nullptr;
};

TEST_F(CameraMovesTest, AFlightTakesOneOverLerpMultiplierSecondsAndWakesTheEnemiesForFive) {
    BuildRig();
    Frames(1);
    // The aiming camera also positions the rig, so it is off while the flight's end point is
    // checked to a thousandth of a unit.
    look->SetEnabled(false);
    moves->lerpMultiplier = 0.5f;
    moves->StartLerpToObject();
    EXPECT_TRUE(GameManager::StartMission);
    EXPECT_NEAR(FlightSeconds(4.0f), 2.0f, 0.05f);
    EXPECT_NEAR(glm::distance(rig->transform().position(), poi->transform().position()), 0.0f, 1e-3f);
    // The five seconds count from the start of the flight: 2.0 + 2.5 = 4.5 s is still inside them,
    // and another 0.7 s makes 5.2 s.
    Seconds(2.5f);
    EXPECT_TRUE(GameManager::StartMission) << "still within the 5 seconds";
    Seconds(0.7f);
    EXPECT_FALSE(GameManager::StartMission) << "the enemies hold still again";

    // The flight above left lerpPct at 1 or more, so this part also depends on a new start
    // resetting the progress; otherwise FlightSeconds would return after one frame.
    moves->lerpMultiplier = 0.0f;
    moves->StartLerpToObject();
    EXPECT_LT(FlightSeconds(3.0f), 0.0f) << "with no progress per second the flight never arrives";
}

TEST_F(CameraMovesTest, AFlightThatExcludesTheEnemiesLeavesThemAlone) {
    BuildRig();
    Frames(1);
    moves->ExcludeStopAll = true;
    moves->lerpMultiplier = 1.0f;
    // Both starting values are needed: false exposes a flight that sets the flag, true one that
    // clears it. Six seconds outlast the five-second wake period.
    for (bool before : {false, true}) {
        GameManager::StartMission = before;
        moves->StartLerpToObject();
        Seconds(6.0f);
        EXPECT_EQ(GameManager::StartMission, before);
    }
}

TEST_F(CameraMovesTest, TheReturnFlightHandsTheAimingCameraBackAtTheMissionsHeight) {
    BuildRig();
    engine::GameObject& playObject = Create("PlayControls");
    auto& play = playObject.AddComponent<Menu>();
    // Hidden beforehand, so finding it active after the flight shows that the arrival switched it
    // on.
    playObject.SetActive(false);
    engine::GameObject& menusObject = Create("Menus");
    // Kept inactive while the component is added, so gamplaymenu is already set when the object
    // becomes active.
    menusObject.SetActive(false);
    menusObject.AddComponent<gamplaymanager>().gamplaymenu = &play;
    menusObject.SetActive(true);
    Frames(1);
    look->SetEnabled(false);
    // Differs from the post and from the arrival height on all three axes, so each coordinate
    // checked below has to be reached by flying.
    rig->transform().SetPosition({60.0f, 25.0f, 80.0f});
    moves->lerpMultiplier = 1.0f;
    moves->LerpBackToOriginalPos();
    EXPECT_NEAR(FlightSeconds(2.0f), 1.0f, 0.05f);
    // Arrival: above the post at the zoomed height, pitched down to the aiming angle.
    const glm::vec3 arrived = rig->transform().position();
    EXPECT_NEAR(arrived.x, -20.0f, 1e-3f);
    EXPECT_NEAR(arrived.y, 15.0f, 1e-3f);
    EXPECT_NEAR(arrived.z, 10.0f, 1e-3f);
    EXPECT_NEAR(rig->transform().localEulerAngles().x, 60.0f, 1e-2f);
    Frames(2);
    EXPECT_FALSE(moves->enabled());
    EXPECT_TRUE(look->enabled());
    EXPECT_TRUE(playObject.activeSelf()) << "the in-play controls are shown";
    EXPECT_FLOAT_EQ(look->FOV, 40.0f) << "the aiming camera resumes at the normal height";
    // It takes over from where the flight left the rig, not from where it was before.
    Seconds(2.5f);
    EXPECT_NEAR(rig->transform().position().x, -20.0f, 1e-2f);
    EXPECT_NEAR(rig->transform().position().z, 10.0f, 1e-2f);
    EXPECT_NEAR(rig->transform().position().y, 40.0f, 0.1f);
}

TEST_F(CameraMovesTest, TheWobbleStaysWithinItsRadiiAndOffTheDepthAxis) {
    struct Case {
        float bigRadius;
        float smallRadius;
    };
    // One case lets the big radius dominate, the other the small one.
    for (const Case c : {Case{3.0f, 0.5f}, Case{0.2f, 1.5f}}) {
        SCOPED_TRACE(c.bigRadius);
        engine::GameObject& object = Create("Wobbly", {4.0f, 5.0f, 6.0f});
        auto& shake = object.AddComponent<CameraShake>();
        shake.bigRadius = c.bigRadius;
        shake.smallRadius = c.smallRadius;
        shake.bigSpeed = 3.0f;
        shake.smallSpeed = 9.0f;
        float widestX = 0.0f;
        float widestY = 0.0f;
        for (int frame = 0; frame < 20 * 60; ++frame) {
            Frames(1);
            const glm::vec3 offset = object.transform().position() - glm::vec3(4.0f, 5.0f, 6.0f);
            widestX = std::max(widestX, std::abs(offset.x));
            widestY = std::max(widestY, std::abs(offset.y));
            ASSERT_NEAR(offset.z, 0.0f, 1e-5f);
        }
        // Both movements can point the same way, so the limit is their sum: 3.5 in the first case,
        // 1.7 in the second.
        const float reach = c.bigRadius + c.smallRadius;
        EXPECT_LE(widestX, reach);
        EXPECT_LE(widestY, reach);
        // A motionless object would satisfy the upper limits, so it must also stray more than a
        // fifth of the reach, 0.7 in the first case.
        EXPECT_GT(widestX, reach * 0.2f) << "it does wander";
        object.SetActive(false);
    }
    // The noise source is also tested alone, with a fixed seed so that each run draws the same
    // values.
    engine::Random random(3);
    Noise noise(random, 50.0f);
    for (int i = 0; i < 2000; ++i) {
        const float value = noise.Next(kFrame);
        ASSERT_GE(value, -1.0f);
        ASSERT_LE(value, 1.0f);
    }
}

}  // namespace
}  // namespace player_test
