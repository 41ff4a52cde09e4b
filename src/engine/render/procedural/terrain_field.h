#pragma once
// The battlefield's ground: a height field from a height function, with paved roads levelled along their
// centre lines and rivers sunk into channels, coloured by height and slope.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/procedural/mesh_data.h"

namespace engine {

/// A paved strip that levels the ground from side to side.
struct TerrainRoad {
    std::vector<glm::vec2> points;  ///< centre line as (x, z) in metres; fewer than two points is no road
    float width = 8.0f;             ///< paved width in metres, level across
    float shoulder = 4.0f;          ///< metres beyond each edge over which the ground blends back
};

/// A channel whose water surface lies below the ground and is level from bank to bank.
struct TerrainRiver {
    std::vector<glm::vec2> points;  ///< centre line as (x, z) in metres; fewer than two points is no river
    float width = 16.0f;            ///< water width in metres
    float depth = 2.0f;             ///< metres the water lies below the natural ground at the centre line
    float bank = 6.0f;              ///< metres of sloping bank beyond each water edge
};

/// Vertex colours of the ground, straight RGBA.
struct TerrainPalette {
    glm::vec4 grass{0.30f, 0.45f, 0.18f, 1.0f};
    glm::vec4 dryGrass{0.47f, 0.50f, 0.25f, 1.0f};
    glm::vec4 dirt{0.45f, 0.36f, 0.24f, 1.0f};
    glm::vec4 rock{0.50f, 0.48f, 0.45f, 1.0f};
    glm::vec4 road{0.20f, 0.20f, 0.21f, 1.0f};
    glm::vec4 shoulder{0.42f, 0.37f, 0.29f, 1.0f};
    glm::vec4 water{0.12f, 0.28f, 0.36f, 1.0f};
    glm::vec4 mud{0.33f, 0.29f, 0.21f, 1.0f};
};

struct TerrainSettings {
    glm::vec2 size{400.0f, 400.0f};                 ///< extent in x and z in metres, centred on the origin
    int resolution = 128;                           ///< grid cells along each side, 1 to 4096
    std::function<float(float x, float z)> height;  ///< natural ground height in metres; empty is flat 0
    std::vector<TerrainRoad> roads;
    std::vector<TerrainRiver> rivers;
    TerrainPalette palette;
    float uvMetres = 16.0f;  ///< metres per repeat of the ground texture
    uint32_t seed = 1;       ///< varies the colour mottling
};

/// What covers the ground at a point.
enum class TerrainSurface { Ground, Road, Water };

/// The final heights on a (resolution + 1)² grid of vertices; cell diagonals run from (ix, iz) to
/// (ix + 1, iz + 1), in the mesh and in HeightAt alike.
class TerrainField {
  public:
    explicit TerrainField(TerrainSettings settings);

    const TerrainSettings& settings() const { return settings_; }
    int resolution() const { return resolution_; }

    /// Ground height under (x, z) on the mesh's own triangles, so objects placed with it neither float nor
    /// sink; points outside the field take the height at the nearest edge.
    float HeightAt(float x, float z) const;
    /// Height of grid vertex (ix, iz), each index in [0, resolution].
    float VertexHeight(int ix, int iz) const;
    /// World position of grid vertex (ix, iz).
    glm::vec3 VertexPosition(int ix, int iz) const;
    /// Water where a river runs, road on paved width, ground elsewhere (water wins over road).
    TerrainSurface SurfaceAt(float x, float z) const;

    /// The ground as one mesh: shared grid vertices, normals from the height slopes, colours by height,
    /// slope, road and water, UVs repeating every uvMetres.
    MeshData BuildMesh() const;

  private:
    struct Strip {
        float distance;   // metres from the centre line
        glm::vec2 point;  // nearest point on the centre line
    };
    static Strip Nearest(const std::vector<glm::vec2>& line, glm::vec2 p);

    float NaturalHeight(float x, float z) const;
    std::size_t Index(int ix, int iz) const;
    glm::vec3 VertexNormal(int ix, int iz) const;

    TerrainSettings settings_;
    int resolution_;
    glm::vec2 cell_;
    std::vector<float> heights_;
    std::vector<float> shoulder_;   // 1 on a road's paved width, blending to 0 across its shoulder
    std::vector<float> bank_;       // 1 on water, blending to 0 across the bank
    std::vector<float> asphalt_;    // share of road colour: 1 inside the edge, fading over one cell across it
    std::vector<float> waterside_;  // share of water colour, likewise at the water's edge
};

}  // namespace engine
