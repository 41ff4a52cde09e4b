// The arc shell: its flight time and where it comes down.
#include <cmath>

#include "player/bullet.h"
#include "player/player_fixture.h"

namespace player_test {
namespace {

using BulletArcTest = PlayerFixture;

TEST_F(BulletArcTest, AShellAt45DegreesCovers20UnitsInAbout2Seconds) {
    engine::GameObject& target = Create("Target", {0.0f, 0.0f, 20.0f});
    engine::GameObject& shellObject = Create("Shell", {0.0f, 0.0f, 0.0f});
    auto& shell = shellObject.AddComponent<bullet>();
    shell.target = &target.transform();
    shell.firingAngle = 45.0f;
    shell.gravity = 9.8f;

    // Record the frames in which the shell moves.
    glm::vec3 last = shellObject.transform().position();
    double firstMove = -1.0;
    int movingFrames = 0;
    float peak = 0.0f;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        Frames(1);
        const glm::vec3 now = shellObject.transform().position();
        if (glm::distance(now, last) > 1e-6f) {
            if (firstMove < 0.0) firstMove = runtime->clock().preciseTime();
            ++movingFrames;
        }
        peak = std::max(peak, now.y);
        last = now;
    }
    ASSERT_GE(firstMove, 0.0);
    EXPECT_NEAR(firstMove, 0.25 + kFrame, 2.0 * kFrame) << "the flight begins after a quarter second";
    // v² = d ÷ (sin 2θ ÷ 9.8) = 196, Vx = 14 cos 45° ≈ 9.9, T = 20 ÷ Vx ≈ 2.02 s.
    EXPECT_NEAR(movingFrames * kFrame, 2.02, 2.0 * kFrame);
    EXPECT_NEAR(last.z, 20.0f, 0.25f) << "it comes down at the target's distance";
    EXPECT_NEAR(last.y, 0.0f, 0.3f);
    EXPECT_NEAR(peak, 5.0f, 0.3f) << "the 45° arc peaks at a quarter of the distance";
}

}  // namespace
}  // namespace player_test
