#pragma once
// Makes an object wander for good near where it started, along a chain of random cubic Bézier curves that
// meet with the same tangent, facing along the path.
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/behaviour.h"
#include "engine/schedule/routine.h"

class BezierRandomSpline : public engine::Behaviour {
  public:
    /// Control points; the curve in use is points[0..3].
    std::vector<glm::vec3> points;
    /// Declared size of the drawn history.
    static constexpr int maxGizmoPoints = 20;
    /// Kept for data that sets it: the game draws no debug lines.
    bool DrawCurveInEditor = true;
    /// Half the edge of the cube around the start in which control points are drawn, units.
    float threshold = 5.0f;
    /// Curve parameter advance per frame, in hundredths.
    float speed = 1.0f;
    /// Length of the velocity at the current parameter; informative.
    float splineSpeed = 0.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    glm::vec3 GenerateRandomPoint();
    void AddCurve();
    static glm::vec3 MirrorPointAroundAnother(glm::vec3 PointToMirror, glm::vec3 PointCenter);
    glm::vec3 GetVelocity(float t) const;
    glm::vec3 GetDirection(float t) const;
    int CurveCount() const { return (static_cast<int>(points.size()) - 1) / 3; }
    /// The move routine: one step along the curve per frame, a new curve at its end.
    engine::Routine IE_MoveMe();

    const std::vector<glm::vec3>& gizmoPoints() const { return GizmoPoints; }
    static constexpr int kHistoryLimit = 23;

  private:
    void Initialise();
    glm::vec3 PointAt(float t) const;

    std::vector<glm::vec3> GizmoPoints;
    glm::vec3 initialPos{0.0f};
    bool initialized = false;
};
