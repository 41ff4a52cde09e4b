// Camera conversions between world, screen and viewport, without GL.
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/render/render_scene.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
  protected:
    CameraTest() { runtime.input().SetScreenSize({1280, 720}); }

    // A camera at `position` looking along `forward`.
    Camera& MakeCamera(glm::vec3 position, glm::vec3 forward, std::string tag = "MainCamera") {
        GameObject& object = runtime.CreateObject("Camera");
        object.SetTag(std::move(tag));
        object.transform().SetPosition(position);
        object.transform().SetRotation(
            LookRotation(forward, glm::abs(forward.y) > 0.99f ? kWorldForward : kWorldUp));
        return object.AddComponent<Camera>();
    }

    Runtime runtime;
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance,
                const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(CameraTest, ScreenPointsSurviveTheRoundTripThroughTheWorld) {
    // A drone camera high over the field, looking down at a slant, and an orthographic one.
    Camera& slanted = MakeCamera({10.0f, 40.0f, -5.0f}, glm::normalize(glm::vec3(0.2f, -1.0f, 0.6f)));
    slanted.fieldOfView = 45.0f;
    Camera& flat = MakeCamera({0.0f, 30.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, "Untagged");
    flat.orthographic = true;
    flat.orthographicSize = 25.0f;
    const glm::vec2 points[] = {
        {640.0f, 360.0f}, {0.0f, 0.0f}, {1279.0f, 719.0f}, {100.0f, 650.0f}, {900.0f, 20.0f}};
    for (Camera* camera : {&slanted, &flat}) {
        for (const glm::vec2& point : points) {
            for (float depth : {0.5f, 12.0f, 300.0f}) {
                const std::string what = (camera->orthographic ? "ortho " : "perspective ") +
                                         std::to_string(point.x) + "," + std::to_string(point.y) + " at " +
                                         std::to_string(depth);
                const glm::vec3 world = camera->ScreenToWorldPoint(glm::vec3(point, depth));
                ExpectNear(camera->WorldToScreenPoint(world), glm::vec3(point, depth), 1e-2f, what);
                // The ray through the point passes that world point.
                const Ray ray = camera->ScreenPointToRay(point);
                EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
                const float along = glm::dot(world - ray.origin, ray.direction);
                ExpectNear(ray.GetPoint(along), world, 1e-2f, what + " (ray)");
            }
        }
    }
}

TEST_F(CameraTest, ScreenOriginIsTopLeftAndViewportOriginIsBottomLeft) {
    // Looking along +Z: +X is screen right, +Y screen up.
    Camera& camera = MakeCamera({0.0f, 0.0f, 0.0f}, kWorldForward);
    const glm::vec3 centre = camera.ScreenPointToRay({640.0f, 360.0f}).direction;
    ExpectNear(centre, kWorldForward, 1e-5f, "centre");
    const glm::vec3 topLeft = camera.ScreenPointToRay({0.0f, 0.0f}).direction;
    EXPECT_LT(topLeft.x, 0.0f);
    EXPECT_GT(topLeft.y, 0.0f);
    const glm::vec3 bottomLeft = camera.ViewportPointToRay({0.0f, 0.0f}).direction;
    EXPECT_LT(bottomLeft.x, 0.0f);
    EXPECT_LT(bottomLeft.y, 0.0f);
    // The aim point 40% up the view: below the centre, on the vertical middle line.
    const glm::vec3 aim = camera.ViewportPointToRay({0.5f, 0.4f}).direction;
    EXPECT_NEAR(aim.x, 0.0f, 1e-6f);
    EXPECT_LT(aim.y, 0.0f);
    // A point up and right of the axis lands in the upper right of the screen.
    const glm::vec3 screen = camera.WorldToScreenPoint({1.0f, 1.0f, 10.0f});
    EXPECT_GT(screen.x, 640.0f);
    EXPECT_LT(screen.y, 360.0f);
    EXPECT_NEAR(screen.z, 10.0f, 1e-4f);
    // The vertical field of view spans the screen's height.
    const float halfHeight = std::tan(glm::radians(camera.fieldOfView) * 0.5f) * 10.0f;
    EXPECT_NEAR(camera.WorldToScreenPoint({0.0f, halfHeight, 10.0f}).y, 0.0f, 1e-2f);
}

TEST_F(CameraTest, PointsBehindTheCameraGetNegativeDepthAndMirroredPosition) {
    Camera& camera = MakeCamera({0.0f, 0.0f, 0.0f}, kWorldForward);
    const glm::vec3 ahead = camera.WorldToScreenPoint({3.0f, 2.0f, 10.0f});
    const glm::vec3 behind = camera.WorldToScreenPoint({3.0f, 2.0f, -10.0f});
    EXPECT_NEAR(behind.z, -10.0f, 1e-4f);
    // Mirrored through the screen centre, as the projection gives it.
    EXPECT_NEAR(behind.x - 640.0f, -(ahead.x - 640.0f), 1e-2f);
    EXPECT_NEAR(behind.y - 360.0f, -(ahead.y - 360.0f), 1e-2f);
    // A point in the camera's own plane stays finite.
    const glm::vec3 beside = camera.WorldToScreenPoint({1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(std::isfinite(beside.x) && std::isfinite(beside.y));
}

TEST_F(CameraTest, ARectangleCameraMapsViewportToItsPartOfTheScreen) {
    Camera& camera = MakeCamera({0.0f, 0.0f, 0.0f}, kWorldForward);
    // The right half of the screen, lower half.
    camera.rect = glm::vec4(0.5f, 0.0f, 0.5f, 0.5f);
    EXPECT_NEAR(camera.aspect(), 640.0f / 360.0f, 1e-5f);
    const glm::vec2 centre = camera.ViewportToScreenPoint({0.5f, 0.5f});
    EXPECT_NEAR(centre.x, 960.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 540.0f, 1e-3f);
    const glm::vec2 back = camera.ScreenToViewportPoint(centre);
    EXPECT_NEAR(back.x, 0.5f, 1e-5f);
    EXPECT_NEAR(back.y, 0.5f, 1e-5f);
    ExpectNear(camera.ScreenPointToRay({960.0f, 540.0f}).direction, kWorldForward, 1e-5f, "rect centre");
}

TEST_F(CameraTest, MainCameraPrefersTheTagThenTheDeepestEnabledCamera) {
    EXPECT_EQ(Camera::main(runtime), nullptr);
    Camera& low = MakeCamera({0, 0, 0}, kWorldForward, "Untagged");
    Camera& deep = MakeCamera({0, 0, 0}, kWorldForward, "Untagged");
    deep.depth = 5.0f;
    EXPECT_EQ(Camera::main(runtime), &deep);
    Camera& tagged = MakeCamera({0, 0, 0}, kWorldForward, "MainCamera");
    tagged.depth = -1.0f;
    EXPECT_EQ(Camera::main(runtime), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::main(runtime), &deep);
    deep.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(runtime), &low);
    runtime.Destroy(low.gameObject());
    runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(Camera::main(runtime), nullptr);
}

}  // namespace
}  // namespace engine
