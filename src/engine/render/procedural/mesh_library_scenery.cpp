// Buildings, the objective structures (warehouse, radio tower, fuel depot), huts, trees, rocks and mines.
#include <array>
#include <cmath>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/procedural/mesh_library_internal.h"
#include "engine/render/procedural/mesh_primitives.h"

namespace engine::models {
namespace {

constexpr glm::vec4 kWindow = Rgb(40, 52, 66);
constexpr glm::vec4 kDoor = Rgb(70, 50, 36);
constexpr glm::vec4 kConcrete = Rgb(150, 150, 146);
constexpr glm::vec4 kMetal = Rgb(90, 92, 96);

// Rows of windows on all four walls of a box standing on the ground.
void Windows(ModelBuilder& b, const glm::vec3& size, int floors, float floorHeight, float spacing) {
    // The pane is 1.0 wide and 1.2 high; the spacing passed in must exceed 1.0 or neighbours run
    // together.
    const glm::vec2 pane(1.0f, 1.2f);
    for (int floor = 0; floor < floors; ++floor) {
        // Pane centres sit a little above mid-floor: with 3.2 per floor the first row is at 1.76
        // and the second at 4.96.
        const float y = floorHeight * (static_cast<float>(floor) + 0.55f);
        for (int wall = 0; wall < 2; ++wall) {
            const float along = wall == 0 ? size.x : size.z;
            // The count is rounded down, so a wall shorter than one spacing gets no windows. A 7.0
            // wall at 2.6 gets 2.
            const int count = static_cast<int>(along / spacing);
            for (int i = 0; i < count; ++i) {
                // Centres the row on the wall: 2 panes at 2.6 fall at -1.3 and 1.3, and 3 panes at
                // 2.5 fall at -2.5, 0 and 2.5.
                const float t = (static_cast<float>(i) + 0.5f) * spacing - count * spacing * 0.5f;
                for (float side : {-1.0f, 1.0f}) {
                    if (wall == 0) {
                        // The pane's centre lies on the wall plane, so half its 0.08 thickness
                        // shows and the faces never coincide with the wall.
                        b.Box({t, y, side * size.z * 0.5f}, {pane.x, pane.y, 0.08f}, kWindow);
                    } else {
                        b.Box({side * size.x * 0.5f, y, t}, {0.08f, pane.y, pane.x}, kWindow);
                    }
                }
            }
        }
    }
}

// A gable roof over a box footprint, ridge along Z.
void GableRoof(ModelBuilder& b, float width, float length, float eaves, float rise, const glm::vec4& color) {
    // The roof overhangs by 0.3 at each side and, through depth, at each end.
    const float h = width * 0.5f + 0.3f;
    const float depth = length + 0.6f;
    const std::array<glm::vec2, 3> gable{{{-h, eaves}, {h, eaves}, {0.0f, eaves + rise}}};
    MeshData roof = BuildPrismMesh(gable, depth);
    // Part takes colours from the mesh itself, so the roof must be painted before it is added.
    roof.SetColor(color);
    // The prism pulls its (x, z) outline up along y; swapping y and z stands the gable up and runs the ridge
    // along z. The swap is a mirror, which Append answers by turning the triangles back outward.
    glm::mat4 swap(0.0f);
    swap[0] = glm::vec4(1.0f, 0.0f, 0.0f, 0.0f);
    swap[1] = glm::vec4(0.0f, 0.0f, 1.0f, 0.0f);
    swap[2] = glm::vec4(0.0f, 1.0f, 0.0f, 0.0f);
    // The prism grows from 0 to depth; shifting back by half centres it on the house. A house 9.0
    // long gives a ridge from -4.8 to 4.8.
    swap[3] = glm::vec4(0.0f, 0.0f, -depth * 0.5f, 1.0f);
    b.Part(roof, swap);
}

}  // namespace

// Variants 1 and 2 have their own shapes; any other number, including 0 or a negative one, gives
// the flat-roofed house at the end. All of them stand on y = 0 with the door on the +Z wall.
MeshData BuildBuilding(int variant) {
    ModelBuilder b;
    if (variant == 1) {
        const glm::vec3 size(12.0f, 13.0f, 12.0f);
        b.Box({0.0f, size.y * 0.5f, 0.0f}, size, Rgb(156, 154, 148));
        Windows(b, size, 4, 3.2f, 2.4f);
        b.Box({0.0f, size.y + 0.3f, 0.0f}, {12.3f, 0.6f, 12.3f}, Rgb(120, 118, 112));
        // The rooftop boxes start below the top of the roof slab at 13.6 (this one at 13.3), so
        // they look seated and not floating.
        b.Box({-3.0f, size.y + 1.3f, 2.5f}, {3.0f, 2.0f, 3.0f}, Rgb(140, 138, 132));
        b.Box({3.0f, size.y + 0.9f, -3.0f}, {1.6f, 0.8f, 1.2f}, kMetal);
        b.Box({3.0f, size.y + 0.9f, -1.2f}, {1.6f, 0.8f, 1.2f}, kMetal);
        // The door reaches z = 6.07, past the window panes at 6.04, and so covers the middle
        // ground-floor pane behind it.
        b.Box({0.0f, 1.2f, 6.02f}, {2.4f, 2.4f, 0.1f}, kDoor);
        return b.Take();
    }
    if (variant == 2) {
        const glm::vec3 size(7.0f, 3.5f, 9.0f);
        b.Box({0.0f, size.y * 0.5f, 0.0f}, size, Rgb(222, 212, 190));
        Windows(b, size, 1, 3.5f, 2.6f);
        GableRoof(b, size.x, size.z, size.y, 2.4f, Rgb(156, 66, 46));
        // The base at 4.4 must stay under the sloping roof, which is about 4.42 high at this box's
        // outer edge; moving it further out would expose its underside.
        b.Box({2.0f, 5.4f, -2.0f}, {0.7f, 2.0f, 0.7f}, Rgb(120, 100, 90));
        // The two front panes begin at x = 0.8 on either side, leaving this 1.1 wide door clear.
        b.Box({0.0f, 1.0f, 4.52f}, {1.1f, 2.0f, 0.08f}, kDoor);
        return b.Take();
    }
    const glm::vec3 size(8.0f, 6.0f, 10.0f);
    b.Box({0.0f, size.y * 0.5f, 0.0f}, size, Rgb(200, 184, 152));
    Windows(b, size, 2, 3.0f, 2.5f);
    for (float side : {-1.0f, 1.0f}) {
        // The parapet rises from the roof at 6.0 to 6.6, one pair of sides per pass.
        b.Box({side * 4.0f, 6.3f, 0.0f}, {0.25f, 0.6f, 10.0f}, Rgb(170, 154, 124));
        b.Box({0.0f, 6.3f, side * 5.0f}, {8.0f, 0.6f, 0.25f}, Rgb(170, 154, 124));
    }
    b.Cylinder({2.0f, 6.0f, -2.5f}, {2.0f, 7.3f, -2.5f}, 0.7f, Rgb(60, 60, 64), 12);
    b.Box({0.0f, 1.1f, 5.02f}, {1.2f, 2.2f, 0.1f}, kDoor);
    return b.Take();
}

MeshData BuildWarehouse() {
    ModelBuilder b;
    const glm::vec3 size(14.0f, 5.0f, 24.0f);
    const glm::vec4 wall = Rgb(146, 136, 112);
    b.Box({0.0f, size.y * 0.5f, 0.0f}, size, wall);
    // Corrugation ribs, then an arched roof whose lower half hides inside the walls.
    for (int i = 0; i < 12; ++i) {
        // Twelve ribs, 2.0 apart, run from z = -11 to 11 and so stay symmetric along the 24.0 long
        // wall.
        const float z = -11.0f + 2.0f * static_cast<float>(i);
        for (float side : {-1.0f, 1.0f})
            b.Box({side * 7.02f, 2.5f, z}, {0.08f, 5.0f, 0.25f}, Rgb(118, 110, 90));
    }
    // The radius is 1 so that the scale below sets half width and rise directly: 7.2 and 2.8,
    // putting the crown at 7.8. The extra 0.4 of length overhangs 0.2 at each end.
    MeshData roof = BuildCylinderMesh(1.0f, size.z + 0.4f, 24);
    roof.SetColor(Rgb(112, 118, 122));
    // A cylinder along Y, flattened to the roof's rise, then laid along Z.
    b.Part(roof,
           At({0.0f, size.y, 0.0f}, {90.0f, 0.0f, 0.0f}) * glm::scale(glm::mat4(1.0f), {7.2f, 1.0f, 2.8f}));
    b.Box({0.0f, 2.1f, 12.03f}, {6.0f, 4.2f, 0.12f}, Rgb(70, 74, 78));
    // The slab starts at the front wall, z = 12, and reaches out to 15.
    b.Box({0.0f, 0.15f, 13.5f}, {7.0f, 0.3f, 3.0f}, kConcrete);
    for (int i = 0; i < 3; ++i) {
        b.Box({-3.0f + 3.0f * static_cast<float>(i), 0.5f, 14.0f}, {1.2f, 1.0f, 1.2f}, Rgb(140, 104, 60));
    }
    return b.Take();
}

MeshData BuildTower() {
    ModelBuilder b;
    const float height = 22.0f;
    const glm::vec4 red = Rgb(200, 40, 32);
    const glm::vec4 white = Rgb(232, 232, 228);
    b.Box({0.0f, 0.15f, 0.0f}, {5.0f, 0.3f, 5.0f}, kConcrete);
    auto corner = [&](float y, float sx, float sz) {
        // The legs lean inwards linearly: half width 1.3 at the ground, 0.8 at y = 11 and 0.3 at
        // the top.
        const float spread = 1.3f - 1.0f * (y / height);
        return glm::vec3(sx * spread, y, sz * spread);
    };
    // The corners go round the square in order, so the next index is a neighbour. In another order
    // the braces would cut through the middle.
    const std::array<glm::vec2, 4> corners{{{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}};
    const int levels = 8;
    for (int level = 0; level < levels; ++level) {
        // Work starts at 0.3, the top of the slab. Each level's y0 is the y1 of the one below, so
        // the legs join without gaps; a level is about 2.71 high.
        const float y0 = 0.3f + (height - 0.3f) * static_cast<float>(level) / static_cast<float>(levels);
        const float y1 = 0.3f + (height - 0.3f) * static_cast<float>(level + 1) / static_cast<float>(levels);
        const glm::vec4 band = level % 2 == 0 ? red : white;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const glm::vec2 c = corners[i];
            const glm::vec2 n = corners[(i + 1) % corners.size()];
            // Each corner adds a leg piece, a diagonal up to the next corner and a level bar along
            // the top of the band.
            b.Cylinder(corner(y0, c.x, c.y), corner(y1, c.x, c.y), 0.09f, band, 6);
            b.Cylinder(corner(y0, c.x, c.y), corner(y1, n.x, n.y), 0.04f, band, 4);
            b.Cylinder(corner(y1, c.x, c.y), corner(y1, n.x, n.y), 0.04f, band, 4);
        }
    }
    b.Cylinder({0.0f, height, 0.0f}, {0.0f, height + 3.0f, 0.0f}, 0.06f, white, 6);
    b.Ellipsoid({0.0f, height + 3.1f, 0.0f}, glm::vec3(0.22f), Rgb(255, 40, 30), 8, 6);
    for (float angle : {0.0f, 120.0f, 240.0f}) {
        const float radians = glm::radians(angle);
        const glm::vec3 out(std::sin(radians), 0.0f, std::cos(radians));
        // At this height a leg is about 0.65 from the axis, so 0.7 puts each cone's base centre
        // just outside the frame.
        const glm::vec3 at = glm::vec3(0.0f, height - 3.5f, 0.0f) + out * 0.7f;
        b.Cone(at, at + out * 0.5f, 0.7f, white, 14);
    }
    b.Box({3.6f, 1.25f, 0.0f}, {2.4f, 2.5f, 3.0f}, Rgb(170, 170, 160));
    b.Box({3.6f, 2.55f, 0.0f}, {2.6f, 0.1f, 3.2f}, Rgb(90, 90, 90));
    // The shed's door faces +X, away from the mast.
    b.Box({4.82f, 1.0f, 0.0f}, {0.06f, 2.0f, 1.0f}, kDoor);
    // The anchor is the centre of the red lamp; both derive from height and should move together.
    b.Anchor("top", {0.0f, height + 3.1f, 0.0f});
    return b.Take();
}

MeshData BuildRadarDish() {
    ModelBuilder b;
    b.Cylinder({0.0f, 0.0f, 0.0f}, {0.0f, 2.4f, 0.0f}, 0.15f, kMetal, 10);
    b.Box({0.0f, 2.5f, 0.0f}, {0.6f, 0.3f, 0.6f}, kMetal);
    const glm::vec3 center(0.0f, 3.2f, 0.3f);
    // Points forward and up by about 27 degrees; it must be unit length for the distances below to
    // be true lengths.
    const glm::vec3 facing = glm::normalize(glm::vec3(0.0f, 0.5f, 1.0f));
    b.Cone(center, center + facing * 0.6f, 1.6f, Rgb(220, 220, 214), 18);
    // The rod is twice as long as the cone is deep, so half of it stands out past the tip.
    b.Cylinder(center, center + facing * 1.2f, 0.04f, kMetal, 6);
    return b.Take();
}

MeshData BuildDepot() {
    ModelBuilder b;
    b.Box({0.0f, 0.1f, 0.0f}, {18.0f, 0.2f, 13.0f}, kConcrete);
    const glm::vec4 tank = Rgb(214, 212, 200);
    const glm::vec4 band = Rgb(190, 60, 30);
    for (float x : {-6.0f, -2.6f}) {
        // With centre 1.6 and radius 1.3 the tank's underside is at 0.3, clear of the slab at 0.2;
        // the two boxes below it bridge that gap.
        b.Cylinder({x, 1.6f, -3.8f}, {x, 1.6f, 3.8f}, 1.3f, tank, 16);
        // The band is 0.03 larger in radius than the tank, which keeps the two surfaces from
        // coinciding.
        b.Cylinder({x, 1.6f, 1.0f}, {x, 1.6f, 1.5f}, 1.33f, band, 16);
        b.Box({x, 0.5f, -2.5f}, {2.0f, 0.6f, 0.4f}, Rgb(110, 110, 110));
        b.Box({x, 0.5f, 2.5f}, {2.0f, 0.6f, 0.4f}, Rgb(110, 110, 110));
    }
    for (float z : {-3.2f, 3.2f}) {
        b.Cylinder({4.0f, 0.2f, z}, {4.0f, 4.6f, z}, 2.0f, tank, 18);
        b.Cylinder({4.0f, 4.6f, z}, {4.0f, 4.7f, z}, 2.05f, band, 18);
        b.Cylinder({4.0f, 4.7f, z}, {4.0f, 5.1f, z}, 0.3f, kMetal, 8);
    }
    // The two pipes share the point (4, 0.5, 5). That corner and the far end of the second pipe
    // both lie 1.8 from the axis of an upright tank of radius 2, so the joint and the end are
    // hidden inside.
    b.Cylinder({-6.0f, 0.5f, 5.0f}, {4.0f, 0.5f, 5.0f}, 0.14f, kMetal, 8);
    b.Cylinder({4.0f, 0.5f, 5.0f}, {4.0f, 0.5f, -5.0f}, 0.14f, kMetal, 8);
    for (int i = 0; i < 6; ++i) {
        // Drums 0.6 across at steps of 0.8 leave gaps of 0.2, from x = -7 to -3.
        const float x = -7.0f + 0.8f * static_cast<float>(i);
        const glm::vec4 drum = i % 2 == 0 ? Rgb(40, 70, 150) : Rgb(170, 40, 30);
        b.Cylinder({x, 0.2f, -5.6f}, {x, 1.1f, -5.6f}, 0.3f, drum, 10);
    }
    return b.Take();
}

MeshData BuildHut() {
    ModelBuilder b;
    const glm::vec3 size(3.2f, 2.2f, 3.6f);
    b.Box({0.0f, size.y * 0.5f, 0.0f}, size, Rgb(128, 92, 56));
    // The eaves start at the top of the walls, so the ridge ends up at 3.6.
    GableRoof(b, size.x, size.z, size.y, 1.4f, Rgb(180, 156, 92));
    b.Box({0.0f, 0.9f, 1.82f}, {0.9f, 1.8f, 0.06f}, Rgb(60, 40, 26));
    return b.Take();
}

MeshData BuildPineTree() {
    ModelBuilder b;
    const glm::vec4 needles = Rgb(34, 78, 40);
    b.Cylinder({0.0f, 0.0f, 0.0f}, {0.0f, 2.2f, 0.0f}, 0.18f, Rgb(92, 64, 40), 8);
    // The trunk stops 0.6 inside this cone. Each later cone starts 1.2 below the tip of the one
    // under it, so no bare gap appears between the tiers.
    b.Cone({0.0f, 1.6f, 0.0f}, {0.0f, 4.6f, 0.0f}, 2.0f, needles, 12);
    b.Cone({0.0f, 3.4f, 0.0f}, {0.0f, 6.4f, 0.0f}, 1.6f, Rgb(40, 88, 44), 12);
    b.Cone({0.0f, 5.2f, 0.0f}, {0.0f, 8.0f, 0.0f}, 1.1f, Rgb(46, 96, 50), 12);
    return b.Take();
}

MeshData BuildBroadleafTree() {
    ModelBuilder b;
    b.Cylinder({0.0f, 0.0f, 0.0f}, {0.0f, 3.2f, 0.0f}, 0.26f, Rgb(96, 70, 46), 8);
    // The branch ends inside the second clump of leaves, which hides its cut end.
    b.Cylinder({0.0f, 2.6f, 0.0f}, {0.9f, 3.8f, 0.3f}, 0.12f, Rgb(96, 70, 46), 6);
    // The crown's lowest point is 2.9, below the trunk's top at 3.2, so the two stay joined. The
    // other clumps overlap it in different greens.
    b.Ellipsoid({0.0f, 4.8f, 0.0f}, {2.3f, 1.9f, 2.3f}, Rgb(52, 106, 38), 12, 8);
    b.Ellipsoid({1.3f, 4.2f, 0.6f}, {1.5f, 1.3f, 1.5f}, Rgb(62, 120, 44), 10, 8);
    b.Ellipsoid({-1.1f, 4.4f, -0.8f}, {1.6f, 1.4f, 1.6f}, Rgb(46, 96, 34), 10, 8);
    b.Ellipsoid({0.2f, 5.9f, -0.3f}, {1.4f, 1.1f, 1.4f}, Rgb(70, 128, 50), 10, 8);
    return b.Take();
}

MeshData BuildRock() {
    // A lumpy sphere with one normal per face: facets read as stone.
    const MeshData sphere = BuildSphereMesh(1.0f, 12, 8);
    // The bump depends only on direction, so triangles meeting at a vertex move it equally and no
    // cracks open. The factor stays within 0.78 and 1.22, so the surface never folds through the
    // centre.
    auto lump = [](const glm::vec3& direction) {
        const float wave = std::sin(direction.x * 5.1f + 1.3f) * std::sin(direction.y * 4.3f + 0.7f) *
                           std::sin(direction.z * 6.7f + 2.1f);
        return 1.0f + 0.22f * wave;
    };
    MeshData rock;
    const glm::vec3 scale(0.9f, 0.55f, 0.75f);
    for (std::size_t i = 0; i + 2 < sphere.indices.size(); i += 3) {
        std::array<glm::vec3, 3> corner{};
        for (std::size_t k = 0; k < 3; ++k) {
            const glm::vec3 d = sphere.positions[sphere.indices[i + k]];
            // Bump first, then flatten, then lift. Straight down the radius is at least 0.78 *
            // 0.55 = 0.429, more than the lift of 0.3, so the underside stays buried.
            corner[k] = d * lump(d) * scale + glm::vec3(0.0f, 0.3f, 0.0f);
        }
        // Taken from the finished corners, since bumps and uneven scale change the slope; its
        // direction follows the sphere's winding.
        const glm::vec3 normal = glm::normalize(glm::cross(corner[1] - corner[0], corner[2] - corner[0]));
        for (std::size_t k = 0; k < 3; ++k) {
            // The index must be read before the position is added, when the size still equals the
            // new vertex's number. Corners are not shared, since each face needs its own normal.
            rock.indices.push_back(static_cast<uint32_t>(rock.positions.size()));
            rock.positions.push_back(corner[k]);
            rock.normals.push_back(normal);
            rock.colors.push_back(Rgb(124, 118, 110));
            rock.uvs.push_back(sphere.uvs[sphere.indices[i + k]]);
        }
    }
    return rock;
}

MeshData BuildMine() {
    ModelBuilder b;
    // The three discs stack from the ground up, each starting at the height where the last one
    // ends: 0.12, then 0.16, up to 0.2.
    b.Cylinder({0.0f, 0.0f, 0.0f}, {0.0f, 0.12f, 0.0f}, 0.3f, Rgb(80, 88, 52), 16);
    b.Cylinder({0.0f, 0.12f, 0.0f}, {0.0f, 0.16f, 0.0f}, 0.22f, Rgb(64, 70, 42), 16);
    b.Cylinder({0.0f, 0.16f, 0.0f}, {0.0f, 0.2f, 0.0f}, 0.08f, Rgb(210, 30, 24), 10);
    return b.Take();
}

}  // namespace engine::models
