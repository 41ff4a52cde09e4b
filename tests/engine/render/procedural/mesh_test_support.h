#pragma once
// Checks shared by the procedural mesh tests: structural soundness and a view from straight above.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/glm.hpp>

#include "engine/render/procedural/mesh_data.h"

namespace engine::testing {

/// The first structural fault of a mesh, or "" when it is sound: arrays of one length, whole triangles with
/// indices in range, unit normals, colours in [0, 1], and every triangle wound to face the way its vertex
/// normals point (so back-face culling keeps the visible side).
inline std::string FindMeshFault(const MeshData& mesh) {
    const std::size_t n = mesh.positions.size();
    if (n == 0 || mesh.indices.empty()) return "empty";
    if (mesh.normals.size() != n || mesh.colors.size() != n || mesh.uvs.size() != n)
        return "array sizes differ";
    if (mesh.indices.size() % 3 != 0) return "index count is not a multiple of three";
    for (uint32_t index : mesh.indices) {
        if (index >= n) return fmt::format("index {} out of range {}", index, n);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const float length = glm::length(mesh.normals[i]);
        if (!(std::abs(length - 1.0f) < 1e-3f)) return fmt::format("normal {} has length {}", i, length);
        const glm::vec4 c = mesh.colors[i];
        if (!(glm::all(glm::greaterThanEqual(c, glm::vec4(0.0f))) &&
              glm::all(glm::lessThanEqual(c, glm::vec4(1.0f))))) {
            return fmt::format("colour {} out of range", i);
        }
    }
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const uint32_t a = mesh.indices[t];
        const uint32_t b = mesh.indices[t + 1];
        const uint32_t c = mesh.indices[t + 2];
        const glm::vec3 face =
            glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        if (glm::length(face) < 1e-9f) continue;
        const glm::vec3 smooth = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
        if (glm::dot(face, smooth) <= 0.0f)
            return fmt::format("triangle {} winds against its normals", t / 3);
    }
    return "";
}

/// What a camera straight above sees of a mesh in orthographic projection.
struct TopView {
    float areaSquareMetres = 0.0f;  ///< covered ground area
    glm::vec3 meanColor{0.0f};      ///< average colour of the visible surface
};

/// Rasterises the mesh onto the XZ plane keeping the highest surface per cell of metresPerPixel.
inline TopView LookFromAbove(const MeshData& mesh, float metresPerPixel = 0.04f) {
    const MeshBounds bounds = mesh.Bounds();
    const int w = static_cast<int>(std::ceil(bounds.Size().x / metresPerPixel)) + 1;
    const int h = static_cast<int>(std::ceil(bounds.Size().z / metresPerPixel)) + 1;
    std::vector<float> depth(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), -1e30f);
    std::vector<glm::vec3> color(depth.size(), glm::vec3(0.0f));
    auto toGrid = [&](const glm::vec3& p) {
        return glm::vec2((p.x - bounds.min.x) / metresPerPixel, (p.z - bounds.min.z) / metresPerPixel);
    };
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const glm::vec3 p0 = mesh.positions[mesh.indices[t]];
        const glm::vec3 p1 = mesh.positions[mesh.indices[t + 1]];
        const glm::vec3 p2 = mesh.positions[mesh.indices[t + 2]];
        const glm::vec3 shade = glm::vec3(mesh.colors[mesh.indices[t]] + mesh.colors[mesh.indices[t + 1]] +
                                          mesh.colors[mesh.indices[t + 2]]) /
                                3.0f;
        const glm::vec2 a = toGrid(p0);
        const glm::vec2 b = toGrid(p1);
        const glm::vec2 c = toGrid(p2);
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        if (std::abs(area) < 1e-8f) continue;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                const float w0 = ((b.x - p.x) * (c.y - p.y) - (c.x - p.x) * (b.y - p.y)) / area;
                const float w1 = ((c.x - p.x) * (a.y - p.y) - (a.x - p.x) * (c.y - p.y)) / area;
                const float w2 = 1.0f - w0 - w1;
                if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
                const float height = w0 * p0.y + w1 * p1.y + w2 * p2.y;
                const std::size_t i =
                    static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
                if (height > depth[i]) {
                    depth[i] = height;
                    color[i] = shade;
                }
            }
        }
    }
    TopView view;
    int covered = 0;
    for (std::size_t i = 0; i < depth.size(); ++i) {
        if (depth[i] < -1e29f) continue;
        ++covered;
        view.meanColor += color[i];
    }
    if (covered > 0) view.meanColor /= static_cast<float>(covered);
    view.areaSquareMetres = static_cast<float>(covered) * metresPerPixel * metresPerPixel;
    return view;
}

}  // namespace engine::testing
