/*
 * Builds basic solids as indexed triangle meshes with normals, UVs and white vertex colours. The
 * public builders clamp their segment counts, work out profiles or corners, and hand them to a few
 * helpers that append to one MeshData. Curved sides go through AddLathe, which turns a profile
 * around the Y axis, while flat ends and box sides come from AddCap and AddFace. Every helper
 * takes its indices from the current vertex count, so pieces can be appended one after another to
 * the same mesh. Pieces do not share vertices, which keeps the edges between them hard.
 */
#include "engine/render/procedural/mesh_primitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr glm::vec4 kWhite{1.0f};

// Appends one entry to each of the four vertex arrays, which must stay equally long because a
// single index addresses all of them. Returns the index of the new vertex.
uint32_t AddVertex(MeshData& mesh, const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.colors.push_back(kWhite);
    mesh.uvs.push_back(uv);
    return static_cast<uint32_t>(mesh.positions.size() - 1);
}

// Winding rule of this code: cross(b - a, c - a) points the same way as the vertex normals.
// Swapping two indices turns the triangle's front to the other side.
void AddTriangle(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// One flat face: centre, unit normal, and half extents along u = cross(v, n) and v.
void AddFace(MeshData& mesh, const glm::vec3& center, const glm::vec3& normal, const glm::vec3& v,
             float halfU, float halfV) {
    // v must be a unit vector perpendicular to normal. Then cross(u, v) equals normal, so the
    // order a, b, c, d below faces outwards for whichever side is asked for. For the +X side of a
    // box with v = +Y, u is -Z, which is why halfU there is the half depth.
    const glm::vec3 u = glm::cross(v, normal);
    const uint32_t a = AddVertex(mesh, center - u * halfU - v * halfV, normal, {0.0f, 1.0f});
    const uint32_t b = AddVertex(mesh, center + u * halfU - v * halfV, normal, {1.0f, 1.0f});
    const uint32_t c = AddVertex(mesh, center + u * halfU + v * halfV, normal, {1.0f, 0.0f});
    const uint32_t d = AddVertex(mesh, center - u * halfU + v * halfV, normal, {0.0f, 0.0f});
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
}

// A disc in the plane y = height; faceUp decides which side is the front.
void AddCap(MeshData& mesh, float radius, float height, int segments, bool faceUp) {
    const glm::vec3 normal(0.0f, faceUp ? 1.0f : -1.0f, 0.0f);
    const uint32_t center = AddVertex(mesh, {0.0f, height, 0.0f}, normal, {0.5f, 0.5f});
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    // The rim has segments + 1 vertices, the last one repeating the first position, so here + 1
    // below needs no wrap-around.
    for (int j = 0; j <= segments; ++j) {
        const float phi = kTwoPi * static_cast<float>(j) / static_cast<float>(segments);
        const float c = std::cos(phi);
        const float s = std::sin(phi);
        AddVertex(mesh, {radius * c, height, radius * s}, normal, {0.5f + 0.5f * c, 0.5f - 0.5f * s});
    }
    for (int j = 0; j < segments; ++j) {
        const uint32_t here = first + static_cast<uint32_t>(j);
        if (faceUp) {
            // Angles grow from +X towards +Z, which is clockwise when seen from above with Z up
            // the page. The upper cap therefore takes the rim backwards and the lower one
            // forwards.
            AddTriangle(mesh, center, here + 1, here);
        } else {
            AddTriangle(mesh, center, here, here + 1);
        }
    }
}

// Rows of vertices around the Y axis, first row on top; quads between neighbouring rows. A row whose radius
// is zero is a pole, and the degenerate half of each quad touching it is left out.
struct Row {
    float y;
    float radius;
    // Only x (outwards) and y (up) are used. It need not have unit length, since AddLathe
    // normalises it, but x and y must not both be zero.
    glm::vec3 normalAt0;  // normal at angle 0 (facing +X); the others are rotated copies
    float v;
};

// Rows must run from top to bottom; the reverse order would turn the triangles inwards while the
// normals still pointed out. The result has rows * (segments + 1) vertices.
void AddLathe(MeshData& mesh, const std::vector<Row>& rows, int segments) {
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    const auto stride = static_cast<uint32_t>(segments + 1);
    for (const Row& row : rows) {
        // The column at j = segments lies on the one at j = 0 but carries u = 1 instead of 0.
        // Sharing them would squeeze the whole texture backwards into the last quad.
        for (int j = 0; j <= segments; ++j) {
            const float t = static_cast<float>(j) / static_cast<float>(segments);
            const float phi = kTwoPi * t;
            const float c = std::cos(phi);
            const float s = std::sin(phi);
            const glm::vec3 n(row.normalAt0.x * c, row.normalAt0.y, row.normalAt0.x * s);
            AddVertex(mesh, {row.radius * c, row.y, row.radius * s}, glm::normalize(n), {t, row.v});
        }
    }
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        for (int j = 0; j < segments; ++j) {
            // In each quad a and c are the upper corners, b and d the lower ones. At an upper pole
            // a and c coincide, so triangle a, c, b has no area; at a lower pole the same holds
            // for b and d and triangle c, d, b. The radius tests drop just those.
            const uint32_t a = first + static_cast<uint32_t>(i) * stride + static_cast<uint32_t>(j);
            const uint32_t c = a + 1;
            const uint32_t b = a + stride;
            const uint32_t d = b + 1;
            if (rows[i].radius > 0.0f) AddTriangle(mesh, a, c, b);
            if (rows[i + 1].radius > 0.0f) AddTriangle(mesh, c, d, b);
        }
    }
}

}  // namespace

MeshData BuildBoxMesh(const glm::vec3& size) {
    MeshData mesh;
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const glm::vec3 forward(0.0f, 0.0f, 1.0f);
    AddFace(mesh, {h.x, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, up, h.z, h.y);
    AddFace(mesh, {-h.x, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, up, h.z, h.y);
    AddFace(mesh, {0.0f, 0.0f, h.z}, {0.0f, 0.0f, 1.0f}, up, h.x, h.y);
    AddFace(mesh, {0.0f, 0.0f, -h.z}, {0.0f, 0.0f, -1.0f}, up, h.x, h.y);
    // For top and bottom v cannot be the Y axis, as it would be parallel to the normal and give a
    // zero u. Z takes its place, so the half extents are x and z.
    AddFace(mesh, {0.0f, h.y, 0.0f}, {0.0f, 1.0f, 0.0f}, forward, h.x, h.z);
    AddFace(mesh, {0.0f, -h.y, 0.0f}, {0.0f, -1.0f, 0.0f}, forward, h.x, h.z);
    return mesh;
}

// With 24 segments and 16 rings this makes 17 * 25 = 425 vertices and 16 * 48 - 2 * 24 = 720
// triangles, since each pole band has only one triangle per segment.
MeshData BuildSphereMesh(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<Row> rows;
    for (int i = 0; i <= rings; ++i) {
        const float v = static_cast<float>(i) / static_cast<float>(rings);
        const float theta = std::numbers::pi_v<float> * v;
        // The poles get an exact zero radius so their degenerate triangles are recognised.
        const float ringRadius = (i == 0 || i == rings) ? 0.0f : std::sin(theta);
        rows.push_back(
            {radius * std::cos(theta), radius * ringRadius, {ringRadius, std::cos(theta), 0.0f}, v});
    }
    MeshData mesh;
    AddLathe(mesh, rows, segments);
    return mesh;
}

MeshData BuildCylinderMesh(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    MeshData mesh;
    // Both rows have the same horizontal normal, which shades the side as round but straight from
    // top to bottom. The caps bring their own rim vertices with vertical normals.
    AddLathe(mesh, {{h, radius, {1.0f, 0.0f, 0.0f}, 0.0f}, {-h, radius, {1.0f, 0.0f, 0.0f}, 1.0f}}, segments);
    AddCap(mesh, radius, h, segments, true);
    AddCap(mesh, radius, -h, segments, false);
    return mesh;
}

MeshData BuildConeMesh(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    // The side leans back by the slope, so its normal tilts up by radius / height.
    const glm::vec3 sideNormal = glm::normalize(glm::vec3(height, radius, 0.0f));
    MeshData mesh;
    // The apex is a row of coinciding vertices, not one point, so that each column keeps a normal
    // of its own.
    AddLathe(mesh, {{h, 0.0f, sideNormal, 0.0f}, {-h, radius, sideNormal, 1.0f}}, segments);
    AddCap(mesh, radius, -h, segments, false);
    return mesh;
}

MeshData BuildCapsuleMesh(float radius, float height, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    // Half the length of the straight part. Radius 0.5 and height 2 give 0.5; height 0.6 would
    // give a negative value, is clamped to 0 and leaves a sphere of height 1.
    const float straight = std::max(height - 2.0f * radius, 0.0f) * 0.5f;
    const float total = 2.0f * straight + 2.0f * radius;
    std::vector<Row> rows;
    // Each hemisphere gets `rings` bands; the equator is repeated so the straight part has its own band.
    for (int half = 0; half < 2; ++half) {
        for (int i = 0; i <= rings; ++i) {
            // theta runs from 0 to a quarter turn in the upper half and on to a half turn in the
            // lower one.
            const float theta = std::numbers::pi_v<float> * 0.5f * static_cast<float>(i + half * rings) /
                                static_cast<float>(rings);
            const bool pole = (half == 0 && i == 0) || (half == 1 && i == rings);
            const float ringRadius = pole ? 0.0f : std::sin(theta);
            const float y = radius * std::cos(theta) + (half == 0 ? straight : -straight);
            // v follows the height and not the row number, so the texture is not stretched over
            // the single long band in the middle. total must be above zero.
            rows.push_back(
                {y, radius * ringRadius, {ringRadius, std::cos(theta), 0.0f}, (total * 0.5f - y) / total});
        }
    }
    MeshData mesh;
    AddLathe(mesh, rows, segments);
    return mesh;
}

MeshData BuildPlaneMesh(const glm::vec2& size, int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    const auto stride = static_cast<uint32_t>(subdivisions + 1);
    MeshData mesh;
    for (int iz = 0; iz <= subdivisions; ++iz) {
        for (int ix = 0; ix <= subdivisions; ++ix) {
            const float u = static_cast<float>(ix) / static_cast<float>(subdivisions);
            const float t = static_cast<float>(iz) / static_cast<float>(subdivisions);
            AddVertex(mesh, {(u - 0.5f) * size.x, 0.0f, (t - 0.5f) * size.y}, {0.0f, 1.0f, 0.0f},
                      {u, 1.0f - t});
        }
    }
    for (uint32_t iz = 0; iz < static_cast<uint32_t>(subdivisions); ++iz) {
        for (uint32_t ix = 0; ix < static_cast<uint32_t>(subdivisions); ++ix) {
            const uint32_t a = iz * stride + ix;
            const uint32_t b = a + 1;
            const uint32_t d = a + stride;
            const uint32_t c = d + 1;
            // The diagonal runs from a to c, as in the terrain mesh.
            AddTriangle(mesh, a, d, c);
            AddTriangle(mesh, a, c, b);
        }
    }
    return mesh;
}

MeshData BuildQuadMesh(const glm::vec2& size) {
    MeshData mesh;
    const glm::vec2 h = size * 0.5f;
    const glm::vec3 normal(0.0f, 0.0f, -1.0f);
    const uint32_t a = AddVertex(mesh, {-h.x, -h.y, 0.0f}, normal, {0.0f, 1.0f});
    const uint32_t b = AddVertex(mesh, {h.x, -h.y, 0.0f}, normal, {1.0f, 1.0f});
    const uint32_t c = AddVertex(mesh, {h.x, h.y, 0.0f}, normal, {1.0f, 0.0f});
    const uint32_t d = AddVertex(mesh, {-h.x, h.y, 0.0f}, normal, {0.0f, 0.0f});
    AddTriangle(mesh, a, d, c);
    AddTriangle(mesh, a, c, b);
    return mesh;
}

MeshData BuildPrismMesh(std::span<const glm::vec2> outline, float height) {
    if (outline.size() < 3) return MeshData{};
    std::vector<glm::vec2> points(outline.begin(), outline.end());
    // Shoelace sum, positive for a counter-clockwise outline. The unit square (0,0), (1,0), (1,1),
    // (0,1) gives 2 and is reversed.
    float twiceArea = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2& p = points[i];
        const glm::vec2& q = points[(i + 1) % points.size()];
        twiceArea += p.x * q.y - q.x * p.y;
    }
    // The faces below are written for an outline that turns clockwise with x right and z up.
    if (twiceArea > 0.0f) std::reverse(points.begin(), points.end());

    glm::vec2 lo(1e30f);
    glm::vec2 hi(-1e30f);
    for (const glm::vec2& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The lower limit prevents a division by zero in planarUv when all points share one x or one
    // z.
    const glm::vec2 span = glm::max(hi - lo, glm::vec2(1e-6f));
    auto planarUv = [&](const glm::vec2& p) {
        return glm::vec2((p.x - lo.x) / span.x, (hi.y - p.y) / span.y);
    };

    MeshData mesh;
    const auto count = static_cast<uint32_t>(points.size());
    for (int face = 0; face < 2; ++face) {
        const bool top = face == 0;
        const float y = top ? height : 0.0f;
        const glm::vec3 normal(0.0f, top ? 1.0f : -1.0f, 0.0f);
        const auto first = static_cast<uint32_t>(mesh.positions.size());
        for (const glm::vec2& p : points)
            AddVertex(mesh, {p.x, y, p.y}, normal, planarUv(p));
        // A fan from the first point, which covers the outline correctly only if it is convex.
        for (uint32_t i = 1; i + 1 < count; ++i) {
            if (top) {
                AddTriangle(mesh, first, first + i, first + i + 1);
            } else {
                AddTriangle(mesh, first, first + i + 1, first + i);
            }
        }
    }
    float perimeter = 0.0f;
    for (uint32_t i = 0; i < count; ++i)
        perimeter += glm::length(points[(i + 1) % count] - points[i]);
    float walked = 0.0f;
    for (uint32_t i = 0; i < count; ++i) {
        const glm::vec2 p = points[i];
        const glm::vec2 q = points[(i + 1) % count];
        const glm::vec2 edge = q - p;
        const float length = glm::length(edge);
        // A repeated point makes an edge without length, whose normal could not be normalised. If
        // all points coincide, every edge is skipped here and the division by a zero perimeter
        // never happens.
        if (length <= 0.0f) continue;
        // The left-hand side of the edge direction, which is the outside because the outline now
        // runs clockwise.
        const glm::vec3 normal = glm::normalize(glm::vec3(-edge.y, 0.0f, edge.x));
        // u grows with the distance walked, so the texture wraps once around the sides at an even
        // scale; a square's corners get 0, 0.25, 0.5, 0.75 and 1.
        const float u0 = walked / perimeter;
        walked += length;
        const float u1 = walked / perimeter;
        const uint32_t a = AddVertex(mesh, {p.x, 0.0f, p.y}, normal, {u0, 1.0f});
        const uint32_t b = AddVertex(mesh, {q.x, 0.0f, q.y}, normal, {u1, 1.0f});
        const uint32_t c = AddVertex(mesh, {q.x, height, q.y}, normal, {u1, 0.0f});
        const uint32_t d = AddVertex(mesh, {p.x, height, p.y}, normal, {u0, 0.0f});
        AddTriangle(mesh, a, b, c);
        AddTriangle(mesh, a, c, d);
    }
    return mesh;
}

}  // namespace engine
