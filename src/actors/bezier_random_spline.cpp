/*
 * Sends the object along one random curve after another. The first enable or start fixes the
 * centre and four control points, and each enable launches a routine that advances the curve
 * parameter, then places and turns the object every frame. At a curve's end the routine asks for
 * the next one, which begins at the old end point.
 */
#include "actors/bezier_random_spline.h"

#include "actors/bezier.h"
#include "engine/base/game_math.h"
#include "engine/runtime/runtime.h"

void BezierRandomSpline::Initialise() {
    // OnEnable and Start both come here; a second run would shift the centre and append four more
    // points.
    if (initialized) return;
    initialPos = transform().position();
    points.push_back(transform().position());
    for (int i = 0; i < 3; ++i)
        points.push_back(GenerateRandomPoint());
    GizmoPoints.insert(GizmoPoints.end(), points.begin(), points.end());
    initialized = true;
}

void BezierRandomSpline::OnEnable() {
    Initialise();
    StartRoutine(IE_MoveMe());
}

void BezierRandomSpline::OnDisable() {
    StopAllRoutines();
}

void BezierRandomSpline::Start() {
    Initialise();
}

glm::vec3 BezierRandomSpline::GenerateRandomPoint() {
    engine::Random& random = runtime().random();
    const float x = random.Range(initialPos.x - threshold, initialPos.x + threshold);
    const float y = random.Range(initialPos.y - threshold, initialPos.y + threshold);
    const float z = random.Range(initialPos.z - threshold, initialPos.z + threshold);
    return {x, y, z};
}

glm::vec3 BezierRandomSpline::MirrorPointAroundAnother(glm::vec3 PointToMirror, glm::vec3 PointCenter) {
    return PointCenter - (PointToMirror - PointCenter);
}

void BezierRandomSpline::AddCurve() {
    // Mirror before erasing, while indices 2 and 3 still name the old handle and end. The old end
    // becomes points[0], so the new first leg equals the old last one and the tangent carries
    // over.
    const glm::vec3 mirrored = MirrorPointAroundAnother(points[2], points[3]);
    points.erase(points.begin(), points.begin() + 3);
    const glm::vec3 added[3] = {mirrored, GenerateRandomPoint(), GenerateRandomPoint()};
    points.insert(points.end(), std::begin(added), std::end(added));
    GizmoPoints.insert(GizmoPoints.end(), std::begin(added), std::end(added));
    // The history grows 4, 7 and so on to 22; the next curve makes 25, and dropping three returns
    // it to 22.
    while (static_cast<int>(GizmoPoints.size()) > kHistoryLimit)
        GizmoPoints.erase(GizmoPoints.begin(), GizmoPoints.begin() + 3);
}

glm::vec3 BezierRandomSpline::PointAt(float t) const {
    return Bezier::GetPoint(points[0], points[1], points[2], points[3], t);
}

glm::vec3 BezierRandomSpline::GetVelocity(float t) const {
    return Bezier::GetFirstDerivative(points[0], points[1], points[2], points[3], t) - transform().position();
}

glm::vec3 BezierRandomSpline::GetDirection(float t) const {
    const glm::vec3 along = PointAt(t + 0.01f) - PointAt(t - 0.01f);
    return glm::dot(along, along) > 0.0f ? glm::normalize(along) : glm::vec3(0.0f, 0.0f, 1.0f);
}

engine::Routine BezierRandomSpline::IE_MoveMe() {
    float t = 0.0f;
    // One routine walks curve after curve: starting a fresh one per curve would only add a frame's hop.
    while (true) {
        if (t >= 1.0f) {
            AddCurve();
            t = 0.0f;
        }
        // At speed 1 a curve takes about 100 frames; an overshoot past 1 is clamped to the end
        // point.
        t += speed * 0.01f;
        transform().SetPosition(PointAt(t));
        splineSpeed = glm::length(GetVelocity(t));
        transform().SetRotation(engine::LookRotation(GetDirection(t)));
        co_await engine::NextFrame();
    }
}
