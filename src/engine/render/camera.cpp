/*
 * Converts points between screen, viewport and world space, builds the view and projection
 * matrices, and keeps the camera listed in the render scene while it is enabled. Screen
 * conversions go through viewport coordinates, so the flip of the y axis and the camera's
 * rectangle are handled in one pair of methods. The world conversions work in camera-local space,
 * where z is the distance forward, and apply the same field of view or orthographic size as the
 * projection matrix.
 */
#include "engine/render/camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/object/game_object.h"
#include "engine/render/render_scene.h"
#include "engine/runtime/runtime.h"

namespace engine {

namespace {
// Points on the camera plane itself would divide by zero; they project as if just in front.
constexpr float kMinimumDepth = 1e-6f;

float SafeDepth(float z) {
    // Keeps the sign, so a point just behind the plane still projects mirrored like others behind
    // the camera; exactly 0 counts as in front.
    if (std::abs(z) >= kMinimumDepth) return z;
    return z < 0.0f ? -kMinimumDepth : kMinimumDepth;
}
}  // namespace

Camera* Camera::main(Runtime& runtime) {
    return runtime.renderScene().mainCamera();
}

glm::vec2 Camera::screenSize() const {
    const glm::ivec2 size = runtime().input().screenSize();
    // At least one pixel each way, so a window that reports 0 does not cause a division by zero
    // later.
    return glm::vec2(std::max(size.x, 1), std::max(size.y, 1));
}

glm::vec4 Camera::pixelRect() const {
    // `rect` measures from the bottom and pixels from the top, hence the flip. On an 800x600
    // screen, rect (0, 0.5, 1, 0.5) gives y = (1 - 0.5 - 0.5) * 600 = 0: the top half.
    const glm::vec2 screen = screenSize();
    return glm::vec4(rect.x * screen.x, (1.0f - rect.y - rect.w) * screen.y, rect.z * screen.x,
                     rect.w * screen.y);
}

float Camera::aspect() const {
    const glm::vec4 pixels = pixelRect();
    return pixels.w > 0.0f ? pixels.z / pixels.w : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // The pose holds position and rotation only. Its inverse puts a point 5 units ahead at z = 5,
    // and the mirror below makes that -5.
    const glm::mat4 pose =
        glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    // The world is left-handed with +Z forward; GL looks down -Z, so the view mirrors Z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
    const float ratio = aspect();
    if (orthographic) {
        // With a size of 5 and an aspect of 2, the view spans -10 to 10 across and -5 to 5
        // upwards.
        return glm::ortho(-orthographicSize * ratio, orthographicSize * ratio, -orthographicSize,
                          orthographicSize, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), ratio, nearClipPlane, farClipPlane);
}

glm::vec2 Camera::ScreenToViewportPoint(const glm::vec2& screenPoint) const {
    const glm::vec4 pixels = pixelRect();
    // With the full 800x600 screen, pixel (200, 150) is 450 from the bottom and becomes viewport
    // (0.25, 0.75).
    const float fromBottom = screenSize().y - screenPoint.y;
    const float rectBottom = rect.y * screenSize().y;
    return glm::vec2((screenPoint.x - pixels.x) / pixels.z, (fromBottom - rectBottom) / pixels.w);
}

glm::vec2 Camera::ViewportToScreenPoint(const glm::vec2& viewportPoint) const {
    const glm::vec4 pixels = pixelRect();
    const float fromBottom = rect.y * screenSize().y + viewportPoint.y * pixels.w;
    return glm::vec2(pixels.x + viewportPoint.x * pixels.z, screenSize().y - fromBottom);
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewportPoint) const {
    // Maps 0..1 to -1..1, so the viewport's centre becomes (0, 0), straight along the forward
    // axis.
    const glm::vec2 ndc = viewportPoint * 2.0f - 1.0f;
    const glm::quat rotation = transform().rotation();
    const glm::vec3 position = transform().position();
    const float ratio = aspect();
    Ray ray;
    if (orthographic) {
        // Orthographic rays are parallel: the viewport point moves the origin and leaves the
        // direction alone.
        ray.origin = position + rotation * glm::vec3(ndc.x * orthographicSize * ratio,
                                                     ndc.y * orthographicSize, nearClipPlane);
        ray.direction = glm::normalize(rotation * glm::vec3(0.0f, 0.0f, 1.0f));
        return ray;
    }
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // This point lies at depth 1, so multiplying it by the near distance puts the origin exactly
    // on the near plane. It is normalised only for the direction.
    const glm::vec3 local(ndc.x * tanHalf * ratio, ndc.y * tanHalf, 1.0f);
    ray.origin = position + rotation * (local * nearClipPlane);
    ray.direction = glm::normalize(rotation * local);
    return ray;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screenPoint) const {
    return ViewportPointToRay(ScreenToViewportPoint(screenPoint));
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& worldPoint) const {
    const glm::vec3 local = glm::inverse(transform().rotation()) * (worldPoint - transform().position());
    const float ratio = aspect();
    glm::vec2 ndc;
    if (orthographic) {
        ndc = glm::vec2(local.x / (orthographicSize * ratio), local.y / orthographicSize);
    } else {
        const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
        // Only the division uses the adjusted depth; the returned z is the real one. With a 90
        // degree field of view and aspect 2, local (2, 1, 2) gives ndc (0.5, 0.5) and viewport
        // (0.75, 0.75, 2).
        const float z = SafeDepth(local.z);
        ndc = glm::vec2(local.x / (z * tanHalf * ratio), local.y / (z * tanHalf));
    }
    const glm::vec2 viewport = (ndc + 1.0f) * 0.5f;
    return glm::vec3(viewport, local.z);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint) const {
    const glm::vec3 viewport = WorldToViewportPoint(worldPoint);
    return glm::vec3(ViewportToScreenPoint(glm::vec2(viewport)), viewport.z);
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewportPoint) const {
    const glm::vec2 ndc = glm::vec2(viewportPoint) * 2.0f - 1.0f;
    const float ratio = aspect();
    glm::vec3 local;
    if (orthographic) {
        local = glm::vec3(ndc.x * orthographicSize * ratio, ndc.y * orthographicSize, viewportPoint.z);
    } else {
        const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
        // Scaling by z undoes the perspective division. At z = 0 every viewport point therefore
        // lands on the camera's position.
        local = glm::vec3(ndc.x * tanHalf * ratio, ndc.y * tanHalf, 1.0f) * viewportPoint.z;
    }
    return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screenPoint) const {
    return ViewportToWorldPoint(glm::vec3(ScreenToViewportPoint(glm::vec2(screenPoint)), screenPoint.z));
}

void Camera::OnEnable() {
    runtime().renderScene().Add(*this);
    registered_ = true;
}

void Camera::OnDisable() {
    runtime().renderScene().Remove(*this);
    registered_ = false;
}

Camera::~Camera() {
    // Covers a camera destroyed while still registered; after OnDisable the flag is clear, so it
    // is not removed twice.
    if (registered_) runtime().renderScene().Remove(*this);
}

}  // namespace engine
