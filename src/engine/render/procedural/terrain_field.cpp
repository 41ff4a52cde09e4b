/*
 * Shapes a rectangular height grid centred on the origin, with roads levelled into it and river
 * beds cut through it. The constructor does the heavy work once: for each vertex it stores the
 * final height and four blend weights for shoulder, road, bank and water. HeightAt and BuildMesh
 * then read those grids, and both split the cells along the same diagonal, so a height query
 * agrees with the drawn surface. SurfaceAt instead measures the distance to the road and river
 * lines in the settings, which gives sharp borders where the paint is blurred.
 */
#include "engine/render/procedural/terrain_field.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/perlin_noise.h"

namespace engine {
namespace {

// The edges must differ, as their distance is the divisor; StripWeight returns early for a blend
// of zero for this reason.
float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// 1 within halfWidth of the centre line, easing to 0 at halfWidth + blend.
float StripWeight(float distance, float halfWidth, float blend) {
    if (distance <= halfWidth) return 1.0f;
    if (blend <= 0.0f) return 0.0f;
    // With halfWidth 3 and blend 2, a distance of 4 is halfway through the easing and gives 0.5.
    return 1.0f - SmoothStep(halfWidth, halfWidth + blend, distance);
}

}  // namespace

TerrainField::TerrainField(TerrainSettings settings)
    : settings_(std::move(settings)),
      resolution_(std::clamp(settings_.resolution, 1, 4096)),
      cell_(glm::max(settings_.size, glm::vec2(1e-3f)) / static_cast<float>(resolution_)) {
    const std::size_t count =
        static_cast<std::size_t>(resolution_ + 1) * static_cast<std::size_t>(resolution_ + 1);
    // The grids must be filled before the loop: VertexPosition also reads heights_, although only
    // its x and z are used there.
    heights_.assign(count, 0.0f);
    shoulder_.assign(count, 0.0f);
    bank_.assign(count, 0.0f);
    asphalt_.assign(count, 0.0f);
    waterside_.assign(count, 0.0f);
    // Vertex colours change only from vertex to vertex; a hard switch at an edge would draw the cell
    // diagonals as a saw-tooth, so the paint fades across one cell instead.
    const float cellSize = std::max(cell_.x, cell_.y);
    auto edgePaint = [&](float distance, float halfWidth) {
        // The fade is centred on the edge. With cells of 1 and halfWidth 3 it gives 1 at distance
        // 2.5, 0.5 at 3 and 0 at 3.5.
        return std::clamp((halfWidth + 0.5f * cellSize - distance) / cellSize, 0.0f, 1.0f);
    };

    for (int iz = 0; iz <= resolution_; ++iz) {
        for (int ix = 0; ix <= resolution_; ++ix) {
            const glm::vec3 p = VertexPosition(ix, iz);
            const glm::vec2 xz(p.x, p.z);
            const std::size_t i = Index(ix, iz);
            float h = NaturalHeight(xz.x, xz.y);

            // The road that claims a vertex most strongly sets its level, so crossings stay flat.
            float bestWeight = 0.0f;
            float roadLevel = 0.0f;
            for (const TerrainRoad& road : settings_.roads) {
                if (road.points.size() < 2) continue;
                const Strip strip = Nearest(road.points, xz);
                const float weight = StripWeight(strip.distance, road.width * 0.5f, road.shoulder);
                // A strict comparison, so where two roads both weigh 1 at a crossing, the one
                // listed first sets the level.
                if (weight > bestWeight) {
                    bestWeight = weight;
                    // The level comes from the nearest point on the centre line, which makes the
                    // road flat across its width while it still follows the land along its length.
                    roadLevel = NaturalHeight(strip.point.x, strip.point.y);
                }
                asphalt_[i] = std::max(asphalt_[i], edgePaint(strip.distance, road.width * 0.5f));
            }
            // Ground at 10 and a road level of 6 with weight 0.5 give 8.
            if (bestWeight > 0.0f) h += (roadLevel - h) * bestWeight;
            shoulder_[i] = bestWeight;

            // Rivers cut through roads as fords: the water level wins.
            for (const TerrainRiver& river : settings_.rivers) {
                if (river.points.size() < 2) continue;
                const Strip strip = Nearest(river.points, xz);
                const float weight = StripWeight(strip.distance, river.width * 0.5f, river.bank);
                if (weight <= 0.0f) continue;
                // Measured from the natural ground, not from h, so the bed does not rise or sink
                // where a road has already changed the height. Inside the river's width the weight
                // is 1 and the road's level is replaced entirely.
                const float level = NaturalHeight(strip.point.x, strip.point.y) - river.depth;
                h += (level - h) * weight;
                bank_[i] = std::max(bank_[i], weight);
                waterside_[i] = std::max(waterside_[i], edgePaint(strip.distance, river.width * 0.5f));
            }
            heights_[i] = h;
        }
    }
}

// Finds the closest point of a polyline by projecting p onto each segment. The line must not be
// empty, because the first point is the starting value; the callers ask for at least two points.
TerrainField::Strip TerrainField::Nearest(const std::vector<glm::vec2>& line, glm::vec2 p) {
    Strip best{1e30f, line.front()};
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const glm::vec2 a = line[i];
        const glm::vec2 ab = line[i + 1] - a;
        const float lengthSquared = glm::dot(ab, ab);
        const float t =
            lengthSquared > 0.0f ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
        const glm::vec2 q = a + ab * t;
        const float distance = glm::length(p - q);
        if (distance < best.distance) best = {distance, q};
    }
    return best;
}

float TerrainField::NaturalHeight(float x, float z) const {
    // Without a height function the natural ground is flat at 0.
    return settings_.height ? settings_.height(x, z) : 0.0f;
}

// Row by row along x, without a range check. BuildMesh appends its vertices in this same order, so
// the index is valid for both the grids and the mesh.
std::size_t TerrainField::Index(int ix, int iz) const {
    return static_cast<std::size_t>(iz) * static_cast<std::size_t>(resolution_ + 1) +
           static_cast<std::size_t>(ix);
}

float TerrainField::VertexHeight(int ix, int iz) const {
    // Clamping lets VertexNormal ask for neighbours beyond the border; it gets the border height
    // back.
    return heights_[Index(std::clamp(ix, 0, resolution_), std::clamp(iz, 0, resolution_))];
}

glm::vec3 TerrainField::VertexPosition(int ix, int iz) const {
    const glm::vec2 origin = -settings_.size * 0.5f;
    const float x = origin.x + cell_.x * static_cast<float>(ix);
    const float z = origin.y + cell_.y * static_cast<float>(iz);
    return {x, VertexHeight(ix, iz), z};
}

float TerrainField::HeightAt(float x, float z) const {
    const glm::vec2 origin = -settings_.size * 0.5f;
    // Positions outside the terrain take the height at the nearest border point.
    const float gx = std::clamp((x - origin.x) / cell_.x, 0.0f, static_cast<float>(resolution_));
    const float gz = std::clamp((z - origin.y) / cell_.y, 0.0f, static_cast<float>(resolution_));
    // On the far border gx equals resolution_, which would name a cell past the end. The last cell
    // is used instead, with fx = 1.
    const int ix = std::min(static_cast<int>(gx), resolution_ - 1);
    const int iz = std::min(static_cast<int>(gz), resolution_ - 1);
    const float fx = gx - static_cast<float>(ix);
    const float fz = gz - static_cast<float>(iz);
    const float a = VertexHeight(ix, iz);
    const float b = VertexHeight(ix + 1, iz);
    const float c = VertexHeight(ix + 1, iz + 1);
    const float d = VertexHeight(ix, iz + 1);
    // The cell is two flat triangles divided by the diagonal from a to c. With a = 0, b = 1, c =
    // 4, d = 2, the point fx = 0.25, fz = 0.75 lies in triangle a, d, c and gives 0.5 + 1.5 = 2.
    // This split must match the indices in BuildMesh.
    if (fz >= fx) return a + fx * (c - d) + fz * (d - a);
    return a + fx * (b - a) + fz * (c - b);
}

TerrainSurface TerrainField::SurfaceAt(float x, float z) const {
    const glm::vec2 p(x, z);
    // Rivers are tested first, so a ford counts as water, in line with the height and paint order.
    // Shoulders and banks count as ground. Each call walks the lines again, so its cost grows with
    // their number of points.
    for (const TerrainRiver& river : settings_.rivers) {
        if (river.points.size() >= 2 && Nearest(river.points, p).distance <= river.width * 0.5f) {
            return TerrainSurface::Water;
        }
    }
    for (const TerrainRoad& road : settings_.roads) {
        if (road.points.size() >= 2 && Nearest(road.points, p).distance <= road.width * 0.5f) {
            return TerrainSurface::Road;
        }
    }
    return TerrainSurface::Ground;
}

glm::vec3 TerrainField::VertexNormal(int ix, int iz) const {
    const float dx = (VertexHeight(ix + 1, iz) - VertexHeight(ix - 1, iz)) /
                     (cell_.x * static_cast<float>(std::min(ix + 1, resolution_) - std::max(ix - 1, 0)));
    const float dz = (VertexHeight(ix, iz + 1) - VertexHeight(ix, iz - 1)) /
                     (cell_.y * static_cast<float>(std::min(iz + 1, resolution_) - std::max(iz - 1, 0)));
    return glm::normalize(glm::vec3(-dx, 1.0f, -dz));
}

MeshData TerrainField::BuildMesh() const {
    const TerrainPalette& palette = settings_.palette;
    const auto [lowest, highest] = std::minmax_element(heights_.begin(), heights_.end());
    // The lower limit avoids dividing by zero on flat terrain, where relativeHeight is then 0 and
    // no summit rock appears.
    const float heightRange = std::max(*highest - *lowest, 1e-3f);
    // The remainder keeps the offset below about 17,300, so float coordinates stay fine enough for
    // the noise.
    const float seedOffset = static_cast<float>(settings_.seed % 997u) * 17.31f;

    MeshData mesh;
    const std::size_t count = heights_.size();
    mesh.positions.reserve(count);
    mesh.normals.reserve(count);
    mesh.colors.reserve(count);
    mesh.uvs.reserve(count);
    for (int iz = 0; iz <= resolution_; ++iz) {
        for (int ix = 0; ix <= resolution_; ++ix) {
            const std::size_t i = Index(ix, iz);
            const glm::vec3 p = VertexPosition(ix, iz);
            const glm::vec3 n = VertexNormal(ix, iz);
            // 0 on level ground and 1 - cos of the angle elsewhere. Earth begins at 0.06, about 20
            // degrees, and rock at 0.22, about 39 degrees.
            const float slope = 1.0f - n.y;
            const float relativeHeight = (p.y - *lowest) / heightRange;
            const float patches = PerlinNoise(p.x * 0.03f + seedOffset, p.z * 0.03f - seedOffset);
            const float flecks = PerlinNoise(p.x * 0.21f - seedOffset, p.z * 0.21f + seedOffset);

            glm::vec4 color = glm::mix(palette.grass, palette.dryGrass, SmoothStep(0.45f, 0.7f, patches));
            // Bare earth shows on slopes and in scattered patches; rock on steep faces and the highest
            // ground.
            const float dirt =
                std::max(SmoothStep(0.06f, 0.16f, slope), SmoothStep(0.62f, 0.75f, flecks) * 0.7f);
            color = glm::mix(color, palette.dirt, dirt);
            const float rock =
                std::max(SmoothStep(0.22f, 0.4f, slope), SmoothStep(0.85f, 1.0f, relativeHeight) * 0.6f);
            color = glm::mix(color, palette.rock, rock);

            // Later layers cover earlier ones: the shoulder weight is also 1 under the road, so
            // asphalt has to follow it, and mud and water come last to paint fords over the road.
            color = glm::mix(color, palette.shoulder, shoulder_[i]);
            color = glm::mix(color, palette.road, asphalt_[i]);
            color = glm::mix(color, palette.mud, bank_[i]);
            color = glm::mix(color, palette.water, waterside_[i]);

            mesh.positions.push_back(p);
            mesh.normals.push_back(n);
            mesh.colors.push_back(color);
            // UVs are in units of uvMetres, which must not be zero, so texture density does not
            // depend on the terrain's size.
            mesh.uvs.emplace_back(p.x / settings_.uvMetres, -p.z / settings_.uvMetres);
        }
    }
    const auto stride = static_cast<uint32_t>(resolution_ + 1);
    mesh.indices.reserve(static_cast<std::size_t>(resolution_) * static_cast<std::size_t>(resolution_) * 6);
    for (uint32_t iz = 0; iz < static_cast<uint32_t>(resolution_); ++iz) {
        for (uint32_t ix = 0; ix < static_cast<uint32_t>(resolution_); ++ix) {
            const uint32_t a = iz * stride + ix;
            const uint32_t b = a + 1;
            const uint32_t d = a + stride;
            const uint32_t c = d + 1;
            // Triangles a, d, c and a, c, b, both facing up. Changing the diagonal here would put
            // HeightAt above or below the visible ground.
            mesh.indices.insert(mesh.indices.end(), {a, d, c, a, c, b});
        }
    }
    return mesh;
}

}  // namespace engine
