#pragma once
// Triangle meshes as plain CPU arrays that the renderer uploads; a model is one mesh whose parts differ by
// vertex colour.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

/// Axis-aligned box in mesh space; empty (min above max) until a point is included.
struct MeshBounds {
    glm::vec3 min{1e30f};
    glm::vec3 max{-1e30f};

    /// True until the first point is included.
    bool IsEmpty() const { return min.x > max.x; }
    /// Extent per axis; zero when empty.
    glm::vec3 Size() const { return IsEmpty() ? glm::vec3(0.0f) : max - min; }
    /// Middle of the box; the origin when empty.
    glm::vec3 Center() const { return IsEmpty() ? glm::vec3(0.0f) : (min + max) * 0.5f; }
    /// Grows the box to hold point.
    void Include(const glm::vec3& point);
};

/// A named point in the mesh's own space: where a part mounts (a turret, a limb) or where shots leave.
struct MeshAnchor {
    std::string name;
    glm::vec3 position{0.0f};
};

/// Vertex arrays of equal length plus triangle indices. Units are metres; +X right, +Y up, +Z forward.
/// Every triangle (i0, i1, i2) has cross(p1 - p0, p2 - p0) along its outward normal, which in this
/// left-handed world means the front face winds clockwise as seen by a viewer outside.
/// Colours are straight RGBA in [0, 1], in the same colour space as texture pixels.
/// UV (0, 0) addresses the first pixel row of an image (its top).
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  ///< unit length
    std::vector<glm::vec4> colors;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;  ///< three per triangle, each below VertexCount()
    std::vector<MeshAnchor> anchors;

    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }
    bool IsEmpty() const { return indices.empty(); }

    /// Box around every vertex; empty for a mesh without vertices.
    MeshBounds Bounds() const;

    /// Adds part's vertices moved by transform (normals by its inverse transpose, re-normalised) and its
    /// triangles; a mirroring transform reverses their winding so faces stay outward. Anchors come along.
    void Append(const MeshData& part, const glm::mat4& transform = glm::mat4(1.0f));
    /// As Append, with every added vertex painted color.
    void Append(const MeshData& part, const glm::mat4& transform, const glm::vec4& color);

    /// Paints every vertex.
    void SetColor(const glm::vec4& color);
    /// Adds or replaces the anchor called name.
    void SetAnchor(std::string_view name, const glm::vec3& position);
    /// The anchor called name, if the mesh has one.
    std::optional<glm::vec3> FindAnchor(std::string_view name) const;
};

}  // namespace engine
