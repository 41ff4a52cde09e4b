/*
 * Builds a model by appending parts into one set of arrays. Append moves a part into the target's
 * space, shifts its indices past the vertices already there and merges its anchors by name; the
 * colouring overload calls it and then repaints only the new vertices. The vertex arrays must keep
 * equal lengths, since one index reads from each of them.
 */
#include "engine/render/procedural/mesh_data.h"

#include <cassert>
#include <utility>

namespace engine {

void MeshBounds::Include(const glm::vec3& point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

MeshBounds MeshData::Bounds() const {
    MeshBounds bounds;
    for (const glm::vec3& p : positions)
        bounds.Include(p);
    return bounds;
}

void MeshData::Append(const MeshData& part, const glm::mat4& transform) {
    const glm::mat3 linear(transform);
    const float determinant = glm::determinant(linear);
    assert(determinant != 0.0f && "a mesh transform must not flatten the mesh");
    assert(part.normals.size() == part.positions.size() && part.colors.size() == part.positions.size() &&
           part.uvs.size() == part.positions.size() &&
           "every vertex array of a part has one entry per vertex");
    // The inverse transpose keeps normals perpendicular to their faces under uneven scale; it
    // needs the nonzero determinant asserted above.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));

    // Taken before any vertex is added: with 8 vertices here, the part's index 0 becomes 8. The
    // part must be another mesh, as its arrays are read while these grow.
    const auto base = static_cast<uint32_t>(positions.size());
    positions.reserve(positions.size() + part.positions.size());
    for (const glm::vec3& p : part.positions)
        positions.push_back(glm::vec3(transform * glm::vec4(p, 1.0f)));
    for (const glm::vec3& n : part.normals)
        normals.push_back(glm::normalize(normalMatrix * n));
    colors.insert(colors.end(), part.colors.begin(), part.colors.end());
    uvs.insert(uvs.end(), part.uvs.begin(), part.uvs.end());

    indices.reserve(indices.size() + part.indices.size());
    // A mirror turns clockwise into counter-clockwise; swapping two corners turns it back.
    const bool mirrored = determinant < 0.0f;
    // Leftover indices that do not make a full triangle are skipped.
    for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        const uint32_t a = part.indices[i] + base;
        const uint32_t b = part.indices[i + 1] + base;
        const uint32_t c = part.indices[i + 2] + base;
        indices.push_back(a);
        indices.push_back(mirrored ? c : b);
        indices.push_back(mirrored ? b : c);
    }
    for (const MeshAnchor& anchor : part.anchors) {
        // A name already present moves the existing anchor, so the last part appended wins.
        SetAnchor(anchor.name, glm::vec3(transform * glm::vec4(anchor.position, 1.0f)));
    }
}

void MeshData::Append(const MeshData& part, const glm::mat4& transform, const glm::vec4& color) {
    const std::size_t first = colors.size();
    Append(part, transform);
    for (std::size_t i = first; i < colors.size(); ++i)
        colors[i] = color;
}

void MeshData::SetColor(const glm::vec4& color) {
    // Sizes the array to the vertex count too, so a mesh without colours gets one per vertex.
    colors.assign(positions.size(), color);
}

void MeshData::SetAnchor(std::string_view name, const glm::vec3& position) {
    for (MeshAnchor& anchor : anchors) {
        if (anchor.name == name) {
            anchor.position = position;
            return;
        }
    }
    anchors.push_back(MeshAnchor{std::string(name), position});
}

std::optional<glm::vec3> MeshData::FindAnchor(std::string_view name) const {
    for (const MeshAnchor& anchor : anchors) {
        if (anchor.name == name) return anchor.position;
    }
    return std::nullopt;
}

}  // namespace engine
