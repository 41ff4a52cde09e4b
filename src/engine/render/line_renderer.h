#pragma once
// A strip of camera-facing quads through a list of points: tracers, laser sights, rays of a shot.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/behaviour.h"
#include "engine/render/material.h"

namespace engine {

class LineRenderer : public Behaviour {
  public:
    /// The points, in world space (or in the object's space when useWorldSpace is false).
    std::vector<glm::vec3> positions;
    bool useWorldSpace = true;
    /// Widths in units at the first and the last point, interpolated along the line.
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    /// Null draws additive white; the material's shader decides the blending, its "_Color" or "_TintColor"
    /// multiplies the vertex colours.
    std::shared_ptr<Material> material;

    int positionCount() const { return static_cast<int>(positions.size()); }
    /// Grows with copies of the last point (or the origin) or shrinks from the end.
    void SetPositionCount(int count);
    /// An index outside the list is ignored.
    void SetPosition(int index, const glm::vec3& position);
    glm::vec3 GetPosition(int index) const;
    void SetPositions(std::vector<glm::vec3> points) { positions = std::move(points); }
    void SetWidth(float start, float end);
    void SetColors(const glm::vec4& start, const glm::vec4& end);
    /// The i-th point in world space.
    glm::vec3 WorldPosition(int index) const;

    void OnEnable() override;
    void OnDisable() override;
    ~LineRenderer() override;

  private:
    bool registered_ = false;
};

}  // namespace engine
