// The swinging emblem: bounded swings at a bounded pace, one after another, resumed where it stopped.
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "front_end_fixture.h"
#include "frontend/rotate_ui.h"

namespace {

using RotateUITest = FrontEndFixture;

// The fastest swing turns maxAngle in minDelay; no frame may turn the element farther than that pace allows.
constexpr float kMostDegreesPerFrame = RotateUI::maxAngle / RotateUI::minDelay / 60.0f + 1e-3f;

TEST_F(RotateUITest, TheElementKeepsSwingingWithinItsPaceAndResumesWhereItStopped) {
    engine::GameObject& emblem = runtime->CreateObject("Emblem");
    auto& swing = emblem.AddComponent<RotateUI>();
    std::vector<float> angles;
    for (int frame = 0; frame < 600; ++frame) {
        Frames(1);
        angles.push_back(swing.angle());
        const glm::quat expected = glm::angleAxis(glm::radians(swing.angle()), glm::vec3(0.0f, 0.0f, 1.0f));
        EXPECT_NEAR(std::abs(glm::dot(emblem.transform().localRotation(), expected)), 1.0f, 1e-4f) << frame;
    }
    int turningFrames = 0;
    for (size_t i = 1; i < angles.size(); ++i) {
        const float step = std::abs(angles[i] - angles[i - 1]);
        EXPECT_LE(step, kMostDegreesPerFrame) << "frame " << i;
        if (step > 1e-4f) ++turningFrames;
    }
    // Swings follow each other without pause: only the frame a swing ends and the next begins may stand
    // still.
    EXPECT_GT(turningFrames, 500);

    emblem.SetActive(false);
    const float stoppedAt = swing.angle();
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(swing.angle(), stoppedAt);
    emblem.SetActive(true);
    Frames(1);
    EXPECT_LE(std::abs(swing.angle() - stoppedAt), kMostDegreesPerFrame);
    EXPECT_NE(swing.angle(), stoppedAt);
}

}  // namespace
