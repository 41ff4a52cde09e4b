/*
 * Thins out a mesh by merging vertices that share a grid cell, a facing and a rough colour into
 * one averaged vertex. SimplifyMesh first assigns each vertex to a cluster and sums its values,
 * then averages the sums, and last rebuilds the triangles through the remap table.
 */
#include "engine/render/mesh_simplify_internal.h"

#include <cmath>
#include <unordered_map>

namespace engine {

namespace {

struct Cluster {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec4 color{0.0f};
    glm::vec2 uv{0.0f};
    float count = 0.0f;
};

// Which of the six axis directions a normal leans to most: sides facing apart stay apart.
int FacingOf(const glm::vec3& n) {
    const glm::vec3 a = glm::abs(n);
    // Ties go to x, then y; a zero normal ends up as 1.
    if (a.x >= a.y && a.x >= a.z) return n.x > 0.0f ? 0 : 1;
    if (a.y >= a.z) return n.y > 0.0f ? 2 : 3;
    return n.z > 0.0f ? 4 : 5;
}

// Maps a channel to 0..15 so that it fits four bits of the key; 0.5 becomes 7.5 and rounds to 8.
int Quantize(float channel) {
    return static_cast<int>(std::lround(glm::clamp(channel, 0.0f, 1.0f) * 15.0f));
}

}  // namespace

MeshData SimplifyMesh(const MeshData& mesh, float cellSize) {
    if (cellSize <= 0.0f || mesh.IsEmpty()) return mesh;
    const MeshBounds bounds = mesh.Bounds();
    std::unordered_map<uint64_t, uint32_t> clusterOf;
    std::vector<Cluster> clusters;
    std::vector<uint32_t> remap(mesh.VertexCount());
    for (size_t i = 0; i < mesh.VertexCount(); ++i) {
        const glm::vec3 position = mesh.positions[i];
        const glm::vec3 normal = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0.0f, 1.0f, 0.0f);
        const glm::vec4 color = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1.0f);
        // Cells count from the box's minimum: with a cellSize of 0.5, an offset of 1.2 gives 2.4
        // and so cell 2.
        const glm::ivec3 cell = glm::ivec3(glm::floor((position - bounds.min) / cellSize));
        // The key holds ten bits per axis from bit 0, the facing from bit 30 and sixteen colour
        // bits from bit 35. Cells stay distinct while the mesh spans at most 1024 per axis.
        uint64_t key = static_cast<uint64_t>(cell.x & 0x3FF) | (static_cast<uint64_t>(cell.y & 0x3FF) << 10) |
                       (static_cast<uint64_t>(cell.z & 0x3FF) << 20);
        key |= static_cast<uint64_t>(FacingOf(normal)) << 30;
        key |= static_cast<uint64_t>(Quantize(color.r) | (Quantize(color.g) << 4) | (Quantize(color.b) << 8) |
                                     (Quantize(color.a) << 12))
               << 35;
        // A new key gets the index that the emplace_back below fills; a known key keeps its old
        // one.
        auto [found, added] = clusterOf.emplace(key, static_cast<uint32_t>(clusters.size()));
        if (added) clusters.emplace_back();
        Cluster& cluster = clusters[found->second];
        cluster.position += position;
        cluster.normal += normal;
        cluster.color += color;
        cluster.uv += i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
        cluster.count += 1.0f;
        remap[i] = found->second;
    }

    MeshData simple;
    simple.anchors = mesh.anchors;
    for (const Cluster& cluster : clusters) {
        simple.positions.push_back(cluster.position / cluster.count);
        const float length = glm::length(cluster.normal);
        // Normals that sum to almost nothing cannot be normalised, so up stands in.
        simple.normals.push_back(length > 1e-6f ? cluster.normal / length : glm::vec3(0.0f, 1.0f, 0.0f));
        simple.colors.push_back(cluster.color / cluster.count);
        simple.uvs.push_back(cluster.uv / cluster.count);
    }
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t a = remap[mesh.indices[t]];
        const uint32_t b = remap[mesh.indices[t + 1]];
        const uint32_t c = remap[mesh.indices[t + 2]];
        // Two corners in one cluster leave a triangle without area.
        if (a == b || b == c || a == c) continue;
        simple.indices.insert(simple.indices.end(), {a, b, c});
    }
    return simple;
}

}  // namespace engine
