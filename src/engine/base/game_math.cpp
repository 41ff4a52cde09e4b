/*
 * Stateless helpers that step, ease and turn scalars, vectors and quaternions toward a target. The
 * scalar angle functions get their shortest way from DeltaAngle, which wraps the difference
 * through Repeat; RotateTowards measures the arc with AngleBetween and passes the fraction it may
 * cover to Slerp. Only SmoothDamp carries anything from one call to the next, in the caller's
 * velocity, so a motion must keep handing back the same variable.
 */
#include "engine/base/game_math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Floor rounds down, so negative input wraps upward: t = -90 with length 360 gives -90 + 360 =
// 270. The clamp catches rounding that lands just outside the range.
float Repeat(float t, float length) {
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

}  // namespace

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    // Also works for a descending range: a = 10, b = 0, value = 2.5 gives -7.5 / -10 = 0.75.
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance) {
    const glm::vec3 toTarget = target - current;
    const float distance = glm::length(toTarget);
    // The second test keeps the division below away from a near-zero length, even when maxDistance
    // is negative.
    if (distance <= maxDistance || distance < 1e-5f) return target;
    return current + toTarget / distance * maxDistance;
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20; exactly 180 stays positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Within reach the result is target as given, not current + delta, so it may differ from
    // current by whole turns: 368 toward 10 with maxDelta 5 returns 10.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Padé approximation of exp(-x): the usual critically damped spring step.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    // Limits speed by shortening the distance the spring sees: maxSpeed 10 and smoothTime 0.5 make
    // a target 20 away act as one 5 away.
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float clampedTarget = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = clampedTarget + (change + temp) * decay;
    // Never overshoot the original target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = deltaTime > 0.0f ? (result - target) / deltaTime : 0.0f;
    }
    return result;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float changeLength = glm::length(change);
    // Limits the length, not each component, so the direction of travel is kept.
    if (changeLength > maxChange) change = change / changeLength * maxChange;
    const glm::vec3 clampedTarget = current - change;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 result = clampedTarget + (change + temp) * decay;
    // A positive dot product means the result has passed the target along the direction of travel.
    if (glm::dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = glm::vec3(0.0f);
    }
    return result;
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
    t = Clamp01(t);
    glm::quat to = b;
    // b and -b are the same rotation; the sign nearer to a gives the shorter arc.
    if (glm::dot(a, b) < 0.0f) to = -b;
    return glm::normalize(glm::slerp(a, to, t));
}

float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // The dot product is the cosine of half the angle, its sign irrelevant for rotations. Rounding
    // can push it above 1, where acos gives NaN.
    const float dot = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return glm::degrees(2.0f * std::acos(dot));
}

float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
    const float lengths = glm::length(a) * glm::length(b);
    if (lengths < 1e-12f) return 0.0f;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

glm::quat RotateTowards(const glm::quat& current, const glm::quat& target, float maxDegrees) {
    const float angle = AngleBetween(current, target);
    if (angle <= maxDegrees || angle < 1e-4f) return target;
    return Slerp(current, target, maxDegrees / angle);
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float forwardLength = glm::length(forward);
    if (forwardLength < 1e-9f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 f = forward / forwardLength;
    glm::vec3 right = glm::cross(up, f);
    if (glm::length(right) < 1e-6f) {
        // Looking straight along `up`: any right will do, pick one that is stable.
        right = glm::cross(std::abs(f.y) < 0.99f ? kWorldUp : kWorldForward, f);
    }
    right = glm::normalize(right);
    // Already unit length, as f and right are perpendicular unit vectors.
    const glm::vec3 trueUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

glm::quat EulerToRotation(const glm::vec3& eulerDegrees) {
    const glm::vec3 r = glm::radians(eulerDegrees);
    const glm::quat qx = glm::angleAxis(r.x, kWorldRight);
    const glm::quat qy = glm::angleAxis(r.y, kWorldUp);
    const glm::quat qz = glm::angleAxis(r.z, kWorldForward);
    // The rightmost factor acts first.
    return qy * qx * qz;
}

glm::vec3 RotationToEuler(const glm::quat& rotation) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // m = Ry * Rx * Rz; m[col][row].
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    // Near x = ±90 degrees, y and z turn about the same axis, so z stays 0 and y takes the whole
    // turn: (90, 30, 10) comes back as (90, 20, 0).
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
    }
    auto wrap = [](float radians) {
        float degrees = glm::degrees(radians);
        degrees = std::fmod(degrees, 360.0f);
        if (degrees < 0.0f) degrees += 360.0f;
        // Adding 360 to a tiny negative angle can round to exactly 360, which must become 0 to
        // stay in range.
        return degrees >= 360.0f ? 0.0f : degrees;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // Overflow needs both operands of one sign, so b alone tells which end was passed.
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace engine
