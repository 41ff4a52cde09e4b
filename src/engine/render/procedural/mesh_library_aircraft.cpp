// The enemy helicopter and jet, the player's drones and the hangar's weapon models.
#include <array>
#include <cmath>

#include "engine/render/procedural/mesh_library_internal.h"

namespace engine::models {
namespace {

constexpr glm::vec4 kGlass = Rgb(28, 40, 54);
constexpr glm::vec4 kMetal = Rgb(58, 58, 60);
constexpr glm::vec4 kBlade = Rgb(36, 36, 38);
constexpr glm::vec4 kEnemyMark = Rgb(196, 30, 24);

// Serves as the body's anchor, the height of the mast's top and the rotor's place in the whole
// model, so these move together. The mast's x and z are written out separately and have to follow
// by hand.
constexpr glm::vec3 kRotorMount{0.0f, 3.2f, 0.3f};
// Right of the centre line: the hub begins at x 0.28 - 0.08 = 0.20, clear of the fin, whose side
// is at 0.06.
constexpr glm::vec3 kTailRotorMount{0.28f, 2.75f, -7.3f};

MeshData HeliBody() {
    ModelBuilder b;
    const glm::vec4 skin = Rgb(70, 82, 62);
    const glm::vec4 belly = Rgb(96, 104, 86);
    b.Ellipsoid({0.0f, 1.75f, 0.4f}, {1.1f, 1.1f, 2.7f}, skin, 16, 10);
    b.Ellipsoid({0.0f, 1.35f, 0.6f}, {1.0f, 0.7f, 2.3f}, belly, 14, 8);
    b.Ellipsoid({0.0f, 2.05f, 2.15f}, {0.85f, 0.72f, 1.05f}, kGlass, 14, 8);
    b.Cylinder({0.0f, 2.05f, -1.8f}, {0.0f, 2.4f, -7.3f}, 0.32f, skin, 10);
    b.Box({0.0f, 2.3f, -4.2f}, {0.68f, 0.1f, 0.7f}, kEnemyMark);
    b.Box({0.0f, 3.0f, -7.2f}, {0.12f, 1.4f, 0.9f}, skin, {-15.0f, 0.0f, 0.0f});
    b.Box({0.0f, 2.35f, -6.4f}, {2.2f, 0.08f, 0.55f}, skin);
    b.Box({0.0f, 1.55f, 0.2f}, {3.6f, 0.12f, 0.8f}, skin);
    // Both sides come from one description mirrored in x. The barrels end at x ±1.6, z 1.5, the
    // points that the muzzle anchors below repeat. The skids lie at y 0.06 with radius 0.06, so
    // they touch the ground at 0.
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 1.6f;
        b.Cylinder({x, 1.32f, -0.6f}, {x, 1.32f, 1.1f}, 0.2f, kMetal, 10);
        b.Cylinder({x, 1.32f, 1.1f}, {x, 1.32f, 1.5f}, 0.05f, Rgb(20, 20, 20), 6);
        // Skids and struts.
        b.Cylinder({side * 0.95f, 0.06f, -1.7f}, {side * 0.95f, 0.06f, 2.1f}, 0.06f, kMetal, 6);
        b.Cylinder({side * 0.95f, 0.06f, -0.9f}, {side * 0.7f, 0.9f, -0.9f}, 0.05f, kMetal, 6);
        b.Cylinder({side * 0.95f, 0.06f, 1.3f}, {side * 0.7f, 0.9f, 1.3f}, 0.05f, kMetal, 6);
    }
    b.Cylinder({0.0f, 2.7f, 0.3f}, {0.0f, kRotorMount.y, 0.3f}, 0.16f, kMetal, 8);
    b.Anchor("rotor", kRotorMount);
    b.Anchor("tail_rotor", kTailRotorMount);
    b.Anchor("muzzle_l", {-1.6f, 1.32f, 1.5f});
    b.Anchor("muzzle_r", {1.6f, 1.32f, 1.5f});
    return b.Take();
}

// Modelled around its own origin, so turning the mesh about Y spins it in place. Each blade covers
// 0.15 to 5.55 from the centre, its root hidden in the hub of radius 0.26.
MeshData HeliRotor() {
    ModelBuilder b;
    b.Cylinder({0.0f, -0.1f, 0.0f}, {0.0f, 0.12f, 0.0f}, 0.26f, kMetal, 10);
    b.Box({2.85f, 0.0f, 0.0f}, {5.4f, 0.05f, 0.36f}, kBlade);
    b.Box({-2.85f, 0.0f, 0.0f}, {5.4f, 0.05f, 0.36f}, kBlade);
    b.Box({0.0f, 0.0f, 2.85f}, {0.36f, 0.05f, 5.4f}, kBlade);
    b.Box({0.0f, 0.0f, -2.85f}, {0.36f, 0.05f, 5.4f}, kBlade);
    return b.Take();
}

// Turns about X, so the hub lies along that axis; each box spans two opposite blades.
MeshData HeliTailRotor() {
    ModelBuilder b;
    b.Cylinder({-0.08f, 0.0f, 0.0f}, {0.1f, 0.0f, 0.0f}, 0.1f, kMetal, 8);
    b.Box({0.04f, 0.0f, 0.0f}, {0.04f, 2.0f, 0.18f}, kBlade);
    b.Box({0.04f, 0.0f, 0.0f}, {0.04f, 0.18f, 2.0f}, kBlade);
    return b.Take();
}

}  // namespace

MeshData BuildHelicopter(HeliPart part) {
    switch (part) {
        case HeliPart::Body:
            return HeliBody();
        case HeliPart::Rotor:
            return HeliRotor();
        case HeliPart::TailRotor:
            return HeliTailRotor();
        // Leaves the switch for the assembly below, which uses the same three functions as the
        // separate parts, so the whole and the split model cannot drift apart.
        case HeliPart::Whole:
            break;
    }
    ModelBuilder b;
    b.Part(HeliBody(), glm::mat4(1.0f));
    b.Part(HeliRotor(), At(kRotorMount));
    b.Part(HeliTailRotor(), At(kTailRotorMount));
    return b.Take();
}

MeshData BuildJet() {
    ModelBuilder b;
    const glm::vec4 skin = Rgb(134, 140, 148);
    const glm::vec4 dark = Rgb(80, 84, 90);
    // Height of the fuselage centre; with a radius of 0.72 the belly is 0.03 above the ground.
    const float axis = 0.75f;
    b.Cylinder({0.0f, axis, -6.6f}, {0.0f, axis, 4.4f}, 0.72f, skin, 14);
    b.Cone({0.0f, axis, 4.4f}, {0.0f, axis, 7.4f}, 0.72f, skin, 14);
    b.Ellipsoid({0.0f, 1.35f, 3.0f}, {0.5f, 0.45f, 1.5f}, kGlass, 12, 8);
    b.Cylinder({0.0f, axis, -7.2f}, {0.0f, axis, -6.6f}, 0.6f, dark, 12);
    // Outline points are x and z, and one polygon covers both wings. It spans heights 0.65 to
    // 0.79, so the marks below, starting at 0.80, lie just above its surface.
    const std::array<glm::vec2, 5> wing{
        {{0.0f, 2.2f}, {5.2f, -2.8f}, {5.2f, -3.7f}, {-5.2f, -3.7f}, {-5.2f, -2.8f}}};
    b.Prism(wing, 0.65f, 0.14f, skin);
    const std::array<glm::vec2, 5> tail{
        {{0.0f, -4.6f}, {2.6f, -6.6f}, {2.6f, -7.1f}, {-2.6f, -7.1f}, {-2.6f, -6.6f}}};
    b.Prism(tail, 0.7f, 0.1f, skin);
    // Here the points are z and y. The base at 1.2 sits inside the fuselage, whose top is at 1.47,
    // and the slab starts at x -0.06 with thickness 0.12 to stay centred.
    const std::array<glm::vec2, 4> fin{{{-4.8f, 1.2f}, {-6.4f, 1.2f}, {-7.1f, 3.4f}, {-6.3f, 3.4f}}};
    b.SideProfile(fin, -0.06f, 0.12f, skin);
    for (float side : {-1.0f, 1.0f}) {
        // Side marks on the wings and the missiles the jet fires, under each wing.
        b.Cylinder({side * 3.4f, 0.8f, -2.3f}, {side * 3.4f, 0.82f, -2.3f}, 0.5f, kEnemyMark, 12);
        b.Cylinder({side * 2.6f, 0.4f, -2.6f}, {side * 2.6f, 0.4f, -0.2f}, 0.12f, Rgb(230, 230, 226), 8);
        b.Cone({side * 2.6f, 0.4f, -0.2f}, {side * 2.6f, 0.4f, 0.3f}, 0.12f, Rgb(230, 230, 226), 8);
    }
    // These sit at the tips of the missiles' nose cones above; moving the missiles means moving
    // these too.
    b.Anchor("missile_l", {-2.6f, 0.4f, 0.3f});
    b.Anchor("missile_r", {2.6f, 0.4f, 0.3f});
    return b.Take();
}

MeshData BuildDrone(DroneModel model) {
    ModelBuilder b;
    // Quad and Wing return from their own blocks, and any other value gets the model at the end.
    // Each of the three puts its "camera" anchor at the centre of its dark ball.
    if (model == DroneModel::Quad) {
        const glm::vec4 shell = Rgb(40, 42, 46);
        const glm::vec4 tip = Rgb(230, 110, 30);
        b.Box({0.0f, 0.32f, 0.0f}, {0.5f, 0.18f, 0.6f}, shell);
        // One arm per pair of signs, ending at ±0.62. Neighbouring rotor centres are 1.24 apart
        // and the discs have radius 0.34, so 0.56 stays free between them.
        for (float x : {-1.0f, 1.0f}) {
            for (float z : {-1.0f, 1.0f}) {
                const glm::vec3 end(x * 0.62f, 0.36f, z * 0.62f);
                b.Cylinder({0.0f, 0.36f, 0.0f}, end, 0.04f, shell, 6);
                b.Cylinder(end - glm::vec3(0.0f, 0.06f, 0.0f), end + glm::vec3(0.0f, 0.08f, 0.0f), 0.07f, tip,
                           8);
                b.Cylinder(end + glm::vec3(0.0f, 0.08f, 0.0f), end + glm::vec3(0.0f, 0.1f, 0.0f), 0.34f,
                           Rgb(90, 90, 96, 200), 16);
            }
        }
        b.Ellipsoid({0.0f, 0.13f, 0.2f}, glm::vec3(0.12f), Rgb(20, 20, 22), 10, 8);
        // The legs reach from the ground to 0.23, the underside of the shell (0.32 - 0.09).
        b.Cylinder({0.12f, 0.0f, -0.25f}, {0.12f, 0.23f, -0.25f}, 0.02f, shell, 6);
        b.Cylinder({-0.12f, 0.0f, -0.25f}, {-0.12f, 0.23f, -0.25f}, 0.02f, shell, 6);
        b.Anchor("camera", {0.0f, 0.13f, 0.2f});
        return b.Take();
    }
    if (model == DroneModel::Wing) {
        const glm::vec4 shell = Rgb(62, 66, 72);
        const std::array<glm::vec2, 5> wing{
            {{0.0f, 3.4f}, {6.5f, -1.6f}, {6.0f, -2.4f}, {-6.0f, -2.4f}, {-6.5f, -1.6f}}};
        b.Prism(wing, 0.35f, 0.22f, shell);
        b.Ellipsoid({0.0f, 0.55f, 0.6f}, {0.9f, 0.4f, 2.6f}, shell, 14, 8);
        // The centre height equals the radius, so the ball just touches the ground.
        b.Ellipsoid({0.0f, 0.25f, 2.0f}, glm::vec3(0.25f), Rgb(20, 20, 22), 10, 8);
        b.Cylinder({0.0f, 0.5f, -2.3f}, {0.0f, 0.5f, -1.6f}, 0.3f, Rgb(30, 30, 32), 10);
        b.Anchor("camera", {0.0f, 0.25f, 2.0f});
        return b.Take();
    }
    const glm::vec4 shell = Rgb(172, 176, 182);
    const glm::vec4 dark = Rgb(52, 54, 58);
    const float axis = 0.9f;
    b.Capsule({0.0f, axis, -3.6f}, {0.0f, axis, 3.2f}, 0.48f, shell, 14);
    b.Ellipsoid({0.0f, 0.25f, 3.0f}, glm::vec3(0.26f), dark, 10, 8);
    const std::array<glm::vec2, 4> wingRight{{{0.0f, 0.9f}, {10.0f, 0.6f}, {10.0f, 0.1f}, {0.0f, -0.5f}}};
    b.Prism(wingRight, axis + 0.2f, 0.12f, shell);
    // The right wing's corners mirrored and listed the other way round. Negating x alone would
    // reverse the outline's direction, and the wing outlines here all run clockwise, seen with x
    // to the right and z up.
    const std::array<glm::vec2, 4> wingLeft{{{0.0f, 0.9f}, {0.0f, -0.5f}, {-10.0f, 0.1f}, {-10.0f, 0.6f}}};
    b.Prism(wingLeft, axis + 0.2f, 0.12f, shell);
    for (float side : {-1.0f, 1.0f}) {
        // The tilt takes the sign of the side, so the two panels mirror each other; their inner
        // ends, near x 0.23, sit in the body.
        b.Box({side * 1.05f, axis + 0.8f, -3.7f}, {2.0f, 0.08f, 0.7f}, shell, {0.0f, 0.0f, side * 35.0f});
        // Pylons and the missiles they carry.
        b.Box({side * 3.5f, axis + 0.05f, 0.2f}, {0.1f, 0.25f, 0.6f}, dark);
        b.Cylinder({side * 3.5f, axis - 0.17f, -0.9f}, {side * 3.5f, axis - 0.17f, 1.1f}, 0.1f,
                   Rgb(220, 220, 214), 8);
        b.Cone({side * 3.5f, axis - 0.17f, 1.1f}, {side * 3.5f, axis - 0.17f, 1.4f}, 0.1f, Rgb(220, 220, 214),
               8);
    }
    // Pusher propeller behind the tail.
    b.Cylinder({0.0f, axis, -4.15f}, {0.0f, axis, -4.35f}, 0.1f, dark, 8);
    b.Box({0.0f, axis, -4.3f}, {1.7f, 0.06f, 0.2f}, dark);
    b.Box({0.0f, axis, -4.3f}, {0.2f, 1.7f, 0.06f}, dark);
    b.Anchor("camera", {0.0f, 0.25f, 3.0f});
    return b.Take();
}

MeshData BuildMinigun() {
    ModelBuilder b;
    const glm::vec4 steel = Rgb(70, 72, 76);
    b.Box({0.0f, 0.0f, -0.45f}, {0.36f, 0.36f, 0.6f}, Rgb(50, 52, 56));
    for (int i = 0; i < 6; ++i) {
        // Six barrels stand 60 degrees apart on a circle of radius 0.1; number 1 sits at about
        // (0.05, 0.087). The rings below have radius 0.15, enough to enclose the barrels' outer
        // edge at 0.13.
        const float angle = static_cast<float>(i) * 3.14159265f / 3.0f;
        const glm::vec3 offset(0.1f * std::cos(angle), 0.1f * std::sin(angle), 0.0f);
        b.Cylinder(offset + glm::vec3(0.0f, 0.0f, -0.15f), offset + glm::vec3(0.0f, 0.0f, 1.0f), 0.03f, steel,
                   6);
    }
    b.Cylinder({0.0f, 0.0f, 0.1f}, {0.0f, 0.0f, 0.18f}, 0.15f, steel, 12);
    b.Cylinder({0.0f, 0.0f, 0.85f}, {0.0f, 0.0f, 0.92f}, 0.15f, steel, 12);
    b.Anchor("muzzle", {0.0f, 0.0f, 1.0f});
    return b.Take();
}

MeshData BuildMissileLauncher() {
    ModelBuilder b;
    const glm::vec4 olive = Rgb(84, 94, 60);
    b.Box({0.0f, 0.0f, 0.0f}, {0.9f, 0.5f, 1.6f}, olive);
    for (float x : {-0.22f, 0.22f}) {
        for (float y : {-0.12f, 0.12f}) {
            // The box's front face is at z 0.8, so the discs stand out by 0.02 instead of being
            // buried in it; the anchor is level with them, in the middle of the four.
            b.Cylinder({x, y, 0.78f}, {x, y, 0.82f}, 0.1f, Rgb(24, 24, 24), 10);
        }
    }
    b.Box({0.0f, 0.32f, -0.2f}, {0.2f, 0.14f, 0.5f}, Rgb(50, 52, 56));
    b.Anchor("muzzle", {0.0f, 0.0f, 0.82f});
    return b.Take();
}

}  // namespace engine::models
