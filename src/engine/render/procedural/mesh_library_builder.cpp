// The composer behind every model of the mesh library.
#include <algorithm>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/base/game_math.h"
#include "engine/render/procedural/mesh_library_internal.h"
#include "engine/render/procedural/mesh_primitives.h"

namespace engine::models {
namespace {

// Places a primitive built along Y so that it runs from a to b.
glm::mat4 Span(const glm::vec3& a, const glm::vec3& b, const glm::vec3& scale) {
    // The pieces placed here are centred on the origin, so three things carry one onto the
    // segment: its length, its direction and its midpoint.
    const glm::vec3 axis = b - a;
    const float length = glm::length(axis);
    // When a and b coincide there is no direction to normalise; the identity turn keeps a division
    // by zero out of the matrix.
    const glm::quat turn = length > 0.0f ? glm::rotation(glm::vec3(0.0f, 1.0f, 0.0f), axis / length)
                                         : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // Read right to left: scale in the primitive's own axes, turn +Y onto the axis, then move to
    // the midpoint. Another order would skew the shape or swing it away from the segment.
    return glm::translate(glm::mat4(1.0f), (a + b) * 0.5f) * glm::mat4_cast(turn) *
           glm::scale(glm::mat4(1.0f), scale);
}

}  // namespace

glm::mat4 At(const glm::vec3& position) {
    return glm::translate(glm::mat4(1.0f), position);
}

glm::mat4 At(const glm::vec3& position, const glm::vec3& eulerDegrees) {
    // The turn applies before the move, so a piece spins about its own origin and not about the
    // model's.
    return At(position) * glm::mat4_cast(EulerToRotation(eulerDegrees));
}

ModelBuilder& ModelBuilder::Box(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color,
                                const glm::vec3& eulerDegrees) {
    mesh_.Append(BuildBoxMesh(size), At(center, eulerDegrees), color);
    return *this;
}

ModelBuilder& ModelBuilder::Ellipsoid(const glm::vec3& center, const glm::vec3& radii, const glm::vec4& color,
                                      int segments, int rings) {
    // A unit sphere takes the radii as its scale, so segments and rings stay the same however
    // stretched the result is.
    mesh_.Append(BuildSphereMesh(1.0f, segments, rings), At(center) * glm::scale(glm::mat4(1.0f), radii),
                 color);
    return *this;
}

ModelBuilder& ModelBuilder::Cylinder(const glm::vec3& a, const glm::vec3& b, float radius,
                                     const glm::vec4& color, int segments) {
    // The floor of 1e-4 keeps the height above zero when a equals b.
    const float length = std::max(glm::length(b - a), 1e-4f);
    mesh_.Append(BuildCylinderMesh(radius, length, segments), Span(a, b, glm::vec3(1.0f)), color);
    return *this;
}

ModelBuilder& ModelBuilder::Cone(const glm::vec3& base, const glm::vec3& tip, float radius,
                                 const glm::vec4& color, int segments) {
    const float length = std::max(glm::length(tip - base), 1e-4f);
    mesh_.Append(BuildConeMesh(radius, length, segments), Span(base, tip, glm::vec3(1.0f)), color);
    return *this;
}

ModelBuilder& ModelBuilder::Capsule(const glm::vec3& a, const glm::vec3& b, float radius,
                                    const glm::vec4& color, int segments) {
    // The mesh length counts both round ends: points 1.0 apart with radius 0.2 give 1.4, and
    // centring on the midpoint leaves 0.2 beyond each point.
    const float length = glm::length(b - a) + 2.0f * radius;
    // Integer division gives 2 for the default 10 segments and 3 for 12; the minimum of 2 takes
    // over below 8.
    mesh_.Append(BuildCapsuleMesh(radius, length, segments, std::max(segments / 4, 2)),
                 Span(a, b, glm::vec3(1.0f)), color);
    return *this;
}

ModelBuilder& ModelBuilder::Prism(std::span<const glm::vec2> outline, float y0, float height,
                                  const glm::vec4& color) {
    mesh_.Append(BuildPrismMesh(outline, height), At({0.0f, y0, 0.0f}), color);
    return *this;
}

ModelBuilder& ModelBuilder::SideProfile(std::span<const glm::vec2> outline, float x0, float width,
                                        const glm::vec4& color) {
    // The prism's outline x becomes z, its outline z becomes y and its height runs along x: a proper
    // rotation.
    glm::mat4 swap(0.0f);
    // Each column says where a prism axis lands. Outline point (2, 3) at height h ends up at (x0 +
    // h, 3, 2).
    swap[0] = glm::vec4(0.0f, 0.0f, 1.0f, 0.0f);
    swap[1] = glm::vec4(1.0f, 0.0f, 0.0f, 0.0f);
    swap[2] = glm::vec4(0.0f, 1.0f, 0.0f, 0.0f);
    swap[3] = glm::vec4(x0, 0.0f, 0.0f, 1.0f);
    mesh_.Append(BuildPrismMesh(outline, width), swap, color);
    return *this;
}

ModelBuilder& ModelBuilder::Part(const MeshData& part, const glm::mat4& transform) {
    mesh_.Append(part, transform);
    return *this;
}

ModelBuilder& ModelBuilder::Anchor(std::string_view name, const glm::vec3& position) {
    mesh_.SetAnchor(name, position);
    return *this;
}

MeshData ModelBuilder::Take() {
    // Swapping in a fresh mesh lets the same builder start another model; a second call straight
    // away returns an empty mesh.
    return std::exchange(mesh_, MeshData{});
}

}  // namespace engine::models
