#pragma once
// The basic solids every model is composed of. Each is centred on the origin unless stated, white, with
// smooth normals on curved surfaces and hard edges where faces meet at an angle.
#include <span>

#include <glm/glm.hpp>

#include "engine/render/procedural/mesh_data.h"

namespace engine {

/// Box of the given size; four vertices per face so every face is flat-shaded.
MeshData BuildBoxMesh(const glm::vec3& size = glm::vec3(1.0f));
/// Sphere; segments around the Y axis (at least 3), rings from pole to pole (at least 2).
MeshData BuildSphereMesh(float radius = 0.5f, int segments = 24, int rings = 16);
/// Cylinder along Y with capped ends; height is the full length.
MeshData BuildCylinderMesh(float radius = 0.5f, float height = 2.0f, int segments = 24);
/// Cone along Y: base disc at -height/2, apex at +height/2.
MeshData BuildConeMesh(float radius = 0.5f, float height = 1.0f, int segments = 24);
/// Capsule along Y; height is the full length including both caps and is raised to 2 * radius at least.
MeshData BuildCapsuleMesh(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);
/// Flat rectangle in XZ facing +Y, split into subdivisions² quads; UV v = 0 along its +Z edge.
MeshData BuildPlaneMesh(const glm::vec2& size = glm::vec2(10.0f), int subdivisions = 1);
/// Rectangle in XY facing -Z (towards a camera that looks along +Z); UV (0, 0) at its top left as seen.
MeshData BuildQuadMesh(const glm::vec2& size = glm::vec2(1.0f));
/// A convex outline (x, z) pulled up from y = 0 to y = height, with flat top, bottom and sides.
/// The outline may wind either way; fewer than three points give an empty mesh.
MeshData BuildPrismMesh(std::span<const glm::vec2> outline, float height);

}  // namespace engine
