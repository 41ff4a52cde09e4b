// The camera-shake service over real frames: the envelope of one shake, shakes adding up, the object left
// where other behaviours put it, and the service found on the main camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/base/game_math.h"
#include "engine/facilities/camera_shaker.h"
#include "engine/render/camera.h"
#include "engine/runtime/runtime.h"

namespace {

using engine::CameraShaker;

constexpr float kFrame = 1.0f / 60.0f;

/// Moves its object along X every frame, as a camera rig does.
class Slider : public engine::Behaviour {
  public:
    void Update() override {
        transform().Translate({speed * runtime().clock().deltaTime(), 0.0f, 0.0f}, true);
    }
    float speed = 6.0f;
};

class CameraShakerTest : public ::testing::Test {
  protected:
    CameraShaker& MakeShaker(glm::vec3 position = {1.0f, 2.0f, 3.0f}) {
        engine::GameObject& object = runtime.CreateObject("Main Camera");
        object.transform().SetPosition(position);
        return object.AddComponent<CameraShaker>();
    }
    /// Runs `seconds` of frames and returns the largest offset component seen.
    float Widest(CameraShaker& shaker, float seconds) {
        float widest = 0.0f;
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame) {
            runtime.Frame(kFrame);
            const glm::vec3 offset = shaker.positionOffset();
            widest = std::max({widest, std::abs(offset.x), std::abs(offset.y), std::abs(offset.z)});
        }
        return widest;
    }
    engine::Runtime runtime;
};

TEST_F(CameraShakerTest, AShakeStaysWithinItsMagnitudeAndEndsExactlyAtRest) {
    CameraShaker& shaker = MakeShaker();
    shaker.positionInfluence = glm::vec3(1.0f);
    runtime.Frame(kFrame);
    shaker.ShakeOnce(2.0f, 8.0f, 0.2f, 1.0f);
    EXPECT_EQ(shaker.activeShakes(), 1);
    const float widest = Widest(shaker, 1.1f);
    EXPECT_LE(widest, 2.0f);
    EXPECT_GT(widest, 0.2f) << "it does shake";
    Widest(shaker, 0.2f);
    EXPECT_EQ(shaker.activeShakes(), 0) << "over after its fade-in and fade-out";
    EXPECT_EQ(shaker.positionOffset(), glm::vec3(0.0f));
    const glm::vec3 rest = shaker.transform().position();
    EXPECT_NEAR(glm::distance(rest, glm::vec3(1.0f, 2.0f, 3.0f)), 0.0f, 1e-5f);
    EXPECT_LT(engine::AngleBetween(shaker.transform().rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), 1e-3f);
}

TEST_F(CameraShakerTest, TheFadeInRisesFromNothing) {
    CameraShaker& shaker = MakeShaker();
    shaker.positionInfluence = glm::vec3(1.0f);
    runtime.Frame(kFrame);
    shaker.ShakeOnce(4.0f, 5.0f, 1.0f, 1.0f);
    // In its first tenth of a second a shake with a 1-second fade-in reaches at most a tenth of its size.
    EXPECT_LE(Widest(shaker, 0.1f), 4.0f * 0.1f + 1e-4f);
}

TEST_F(CameraShakerTest, ShakesAddUp) {
    CameraShaker& single = MakeShaker();
    single.positionInfluence = glm::vec3(1.0f);
    runtime.Frame(kFrame);
    for (int i = 0; i < 3; ++i)
        single.ShakeOnce(1.0f, 4.0f, 0.0f, 2.0f);
    EXPECT_EQ(single.activeShakes(), 3);
    const float widest = Widest(single, 2.0f);
    EXPECT_GT(widest, 1.0f) << "three shakes of magnitude 1 reach past what one can";
    EXPECT_LE(widest, 3.0f);
}

TEST_F(CameraShakerTest, TheObjectKeepsWhereverOtherBehavioursMoveIt) {
    CameraShaker& shaker = MakeShaker({0.0f, 0.0f, 0.0f});
    shaker.gameObject().AddComponent<Slider>();
    runtime.Frame(kFrame);
    const float startX = shaker.transform().position().x;
    shaker.ShakeOnce(3.0f, 6.0f, 0.1f, 0.5f);
    for (int frame = 0; frame < 60; ++frame)
        runtime.Frame(kFrame);
    EXPECT_EQ(shaker.activeShakes(), 0);
    // One second of the slider's 6 units/s, with no shake left over.
    EXPECT_NEAR(shaker.transform().position().x - startX, 6.0f, 1e-3f);
    EXPECT_NEAR(shaker.transform().position().y, 0.0f, 1e-4f);
}

TEST_F(CameraShakerTest, TheServiceIsFoundOnTheMainCamera) {
    EXPECT_EQ(CameraShaker::ForMainCamera(runtime), nullptr) << "no main camera, no service";
    engine::GameObject& camera = runtime.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    CameraShaker* first = CameraShaker::ForMainCamera(runtime);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(&first->gameObject(), &camera);
    EXPECT_EQ(CameraShaker::ForMainCamera(runtime), first) << "one shaker per camera";
}

}  // namespace
