#pragma once
// A view into the scene. Screen points are window pixels with the origin at the top left and y down (as
// touches arrive); viewport points run 0..1 across the camera's rectangle with (0, 0) at its bottom left.
// The conversions need no renderer: they use the screen size the input layer holds.
#include <glm/glm.hpp>

#include "engine/object/behaviour.h"

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  ///< unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags : int { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
  public:
    /// Vertical field of view in degrees (perspective).
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    /// Half the view's height in units (orthographic).
    float orthographicSize = 5.0f;
    /// Cameras draw from the lowest depth to the highest; later ones draw over earlier ones.
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    /// What the view is cleared to before drawing; Skybox and SolidColor both clear to this colour.
    glm::vec4 backgroundColor{0.36f, 0.50f, 0.66f, 1.0f};
    /// Only cameras for display 0 are drawn (the one window).
    int targetDisplay = 0;
    /// Part of the screen the camera draws into: (x, y, width, height) in 0..1 from the bottom left.
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};

    /// The scene's main camera, or null (see RenderScene::mainCamera).
    static Camera* main(Runtime& runtime);

    /// Width and height of the screen in pixels.
    glm::vec2 screenSize() const;
    /// The camera's rectangle on the screen in pixels: (x from the left, y from the top, width, height).
    glm::vec4 pixelRect() const;
    /// Width over height of the camera's rectangle.
    float aspect() const;

    /// World to view space in GL's convention (camera looking down -Z); scale of the object is ignored.
    glm::mat4 worldToCameraMatrix() const;
    /// View to clip space for GL (depth -1..1).
    glm::mat4 projectionMatrix() const;

    /// A ray from the near plane through a screen pixel.
    Ray ScreenPointToRay(const glm::vec2& screenPoint) const;
    /// A ray from the near plane through a viewport point.
    Ray ViewportPointToRay(const glm::vec2& viewportPoint) const;
    /// (x, y) screen pixels and z the distance in front of the camera along its forward axis. A point behind
    /// the camera gets a negative z and (x, y) mirrored through the screen centre, as the projection yields.
    glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;
    /// (x, y) viewport coordinates and z as in WorldToScreenPoint.
    glm::vec3 WorldToViewportPoint(const glm::vec3& worldPoint) const;
    /// The world point at screen pixel (x, y) and distance z in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewportPoint) const;
    glm::vec2 ScreenToViewportPoint(const glm::vec2& screenPoint) const;
    glm::vec2 ViewportToScreenPoint(const glm::vec2& viewportPoint) const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

  private:
    bool registered_ = false;
};

}  // namespace engine
