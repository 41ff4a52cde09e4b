#pragma once
// Math helpers on glm in the conventions of the game's data: +X right, +Y up, +Z forward; Euler angles in
// degrees, applied Z first, then X, then Y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

inline constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 kWorldForward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 kWorldRight{1.0f, 0.0f, 0.0f};

/// Clamps to [0, 1].
float Clamp01(float value);
/// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);
/// Moves current toward target by at most maxDelta; never overshoots.
float MoveTowards(float current, float target, float maxDelta);
/// Moves current toward target by at most maxDistance; lands exactly on target when within reach.
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance);
/// Shortest signed difference target - current in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
/// Interpolates angles in degrees along the shortest way; t is clamped to [0, 1].
float LerpAngle(float a, float b, float t);
/// Like MoveTowards for angles in degrees, along the shortest way.
float MoveTowardsAngle(float current, float target, float maxDelta);
/// Critically damped spring toward target; velocity is carried between calls. smoothTime in seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed = 1e30f);
/// Spherical interpolation along the shortest arc; t is clamped to [0, 1].
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
/// Rotates current toward target by at most maxDegrees.
glm::quat RotateTowards(const glm::quat& current, const glm::quat& target, float maxDegrees);
/// Rotation whose forward (+Z) is `forward` and whose up leans to `up`; identity for a zero forward.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = kWorldUp);
/// Rotation from Euler degrees (Z, then X, then Y).
glm::quat EulerToRotation(const glm::vec3& eulerDegrees);
/// Euler degrees of a rotation, each in [0, 360).
glm::vec3 RotationToEuler(const glm::quat& rotation);
/// Angle between two rotations in degrees.
float AngleBetween(const glm::quat& a, const glm::quat& b);
/// Angle between two directions in degrees, in [0, 180].
float AngleBetween(const glm::vec3& a, const glm::vec3& b);
/// a + b held at the ends of the int range instead of wrapping past them.
int SaturatingAdd(int a, int b);

}  // namespace engine
