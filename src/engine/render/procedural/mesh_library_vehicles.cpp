// Tanks, jeeps, civilian cars, the ambulance and the patrol boat. From above they part by footprint and by
// colour: a 7.6 m tank, an open 4.2 m jeep, a closed 4.4 m car in bright paint, a tall white ambulance.
#include <array>

#include "engine/render/procedural/mesh_library_internal.h"

namespace engine::models {
namespace {

constexpr glm::vec4 kTyre = Rgb(26, 26, 26);
constexpr glm::vec4 kGlass = Rgb(30, 42, 56);
constexpr glm::vec4 kMetal = Rgb(60, 60, 62);

// The axle runs along X through center, so a wheel stands on y = 0 when center.y equals radius.
// The grey hub is 5% longer than the tyre and therefore shows on both faces: at width 0.32 it
// sticks out 0.008 on each side.
void Wheel(ModelBuilder& b, const glm::vec3& center, float radius, float width) {
    const glm::vec3 half(width * 0.5f, 0.0f, 0.0f);
    b.Cylinder(center - half, center + half, radius, kTyre, 12);
    b.Cylinder(center - half * 1.05f, center + half * 1.05f, radius * 0.5f, Rgb(110, 110, 110), 8);
}

struct TankPaint {
    glm::vec4 body;
    glm::vec4 dark;
    glm::vec4 mark;
};

// Friend and foe share the shape; the enemy is dark green with red marks, the friend sand with blue-grey.
TankPaint PaintOf(TankSide side) {
    if (side == TankSide::Friend) return {Rgb(188, 168, 120), Rgb(140, 124, 88), Rgb(96, 118, 146)};
    // Every side other than Friend ends up with this paint.
    return {Rgb(54, 74, 40), Rgb(40, 54, 30), Rgb(196, 30, 24)};
}

// Hull space. The deck box below is centred at y = 1.35 and 0.5 high, so its top is at 1.6, and
// the turret, modelled from y = 0 upwards, stands exactly on it. Raising the deck means raising
// this too.
constexpr glm::vec3 kTurretMount{0.0f, 1.6f, -0.3f};

MeshData TankHull(const TankPaint& paint) {
    ModelBuilder b;
    const glm::vec4 track = Rgb(34, 34, 32);
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 1.45f;
        b.Box({x, 0.5f, 0.0f}, {0.7f, 1.0f, 6.2f}, track);
        // The end rollers have half the track's height as radius and sit on the box ends at z =
        // ±3.1, which rounds the track and brings its length to 7.2.
        b.Cylinder({x - 0.35f, 0.5f, 3.1f}, {x + 0.35f, 0.5f, 3.1f}, 0.5f, track, 10);
        b.Cylinder({x - 0.35f, 0.5f, -3.1f}, {x + 0.35f, 0.5f, -3.1f}, 0.5f, track, 10);
        for (int i = 0; i < 6; ++i) {
            // Six road wheels, 1 apart, from z = -2.5 to 2.5. They reach 0.39 from the track's
            // centre while its face is at 0.35, so 0.04 stays visible outside.
            const float z = -2.5f + static_cast<float>(i);
            b.Cylinder({x + side * 0.34f, 0.45f, z}, {x + side * 0.39f, 0.45f, z}, 0.34f, kMetal, 8);
        }
        // Fenders over the tracks, with the side's marks on the rear.
        b.Box({x, 1.12f, 0.0f}, {0.78f, 0.08f, 6.6f}, paint.body);
        // The fender's top is at 1.16 and the mark reaches 1.185; the overlap avoids two surfaces
        // in one plane, which would flicker.
        b.Box({x, 1.17f, -2.6f}, {0.6f, 0.03f, 0.7f}, paint.mark);
    }
    b.Box({0.0f, 0.8f, 0.0f}, {2.3f, 0.9f, 6.2f}, paint.dark);
    b.Box({0.0f, 1.35f, -0.3f}, {3.2f, 0.5f, 5.4f}, paint.body);
    b.Box({0.0f, 1.2f, 2.75f}, {3.1f, 0.5f, 1.3f}, paint.body, {22.0f, 0.0f, 0.0f});
    // The dark plate reaches 1.63, just above the deck at 1.6.
    b.Box({0.0f, 1.61f, -2.4f}, {2.0f, 0.04f, 1.0f}, Rgb(24, 24, 24));
    b.Box({0.7f, 1.4f, 3.2f}, {0.25f, 0.12f, 0.1f}, Rgb(230, 220, 170));
    b.Box({-0.7f, 1.4f, 3.2f}, {0.25f, 0.12f, 0.1f}, Rgb(230, 220, 170));
    b.Anchor("turret", kTurretMount);
    return b.Take();
}

// Modelled in its own space with the mount point at the origin, so that it can turn about Y on the
// hull or be merged into a whole tank by BuildTank.
MeshData TankTurret(const TankPaint& paint) {
    ModelBuilder b;
    const std::array<glm::vec2, 6> outline{
        {{-1.3f, -1.7f}, {1.3f, -1.7f}, {1.35f, 0.6f}, {0.8f, 1.4f}, {-0.8f, 1.4f}, {-1.35f, 0.6f}}};
    b.Prism(outline, 0.0f, 0.72f, paint.body);
    b.Box({0.0f, 0.38f, -1.95f}, {2.2f, 0.55f, 0.5f}, paint.dark);
    // This block bridges the turret's front edge at z = 1.4 and the start of the barrel at 1.7,
    // hiding the joint.
    b.Box({0.0f, 0.38f, 1.55f}, {0.9f, 0.5f, 0.4f}, paint.dark);
    b.Cylinder({0.0f, 0.4f, 1.7f}, {0.0f, 0.4f, 4.5f}, 0.11f, paint.dark, 10);
    b.Cylinder({0.0f, 0.4f, 4.2f}, {0.0f, 0.4f, 4.6f}, 0.16f, paint.dark, 10);
    b.Cylinder({0.6f, 0.72f, -0.6f}, {0.6f, 0.98f, -0.6f}, 0.36f, paint.dark, 12);
    // The roof mark shows the side from straight above.
    b.Cylinder({-0.4f, 0.72f, 0.1f}, {-0.4f, 0.75f, 0.1f}, 0.42f, paint.mark, 14);
    // The band is wider than the tapering front: at z = 1.05 the outline is about 1.04 to each
    // side and the band 1.31, so the colour juts out on both cheeks.
    b.Box({0.0f, 0.36f, 1.05f}, {2.62f, 0.14f, 0.4f}, paint.mark);
    b.Anchor("muzzle", {0.0f, 0.4f, 4.6f});
    return b.Take();
}

}  // namespace

MeshData BuildTank(TankSide side, TankPart part) {
    const TankPaint paint = PaintOf(side);
    if (part == TankPart::Hull) return TankHull(paint);
    if (part == TankPart::Turret) return TankTurret(paint);
    // Any other part value builds the complete tank as a single mesh.
    ModelBuilder b;
    b.Part(TankHull(paint), glm::mat4(1.0f));
    MeshData turret = TankTurret(paint);
    // The turret's own muzzle anchor is in turret space. It is dropped before the merge and set
    // again below in hull space: 1.6 + 0.4 = 2.0 up and -0.3 + 4.6 = 4.3 forward. The offset must
    // stay equal to the one in TankTurret.
    turret.anchors.clear();
    b.Part(turret, At(kTurretMount));
    b.Anchor("muzzle", kTurretMount + glm::vec3(0.0f, 0.4f, 4.6f));
    return b.Take();
}

MeshData BuildJeep() {
    ModelBuilder b;
    const glm::vec4 body = Rgb(98, 104, 60);
    const glm::vec4 seat = Rgb(44, 40, 32);
    for (float x : {-0.86f, 0.86f}) {
        for (float z : {-1.35f, 1.35f})
            Wheel(b, {x, 0.4f, z}, 0.4f, 0.32f);
    }
    b.Box({0.0f, 0.7f, 0.0f}, {1.7f, 0.5f, 4.0f}, body);
    // The bonnet starts at y = 0.95, where the body box ends; +Z is the front.
    b.Box({0.0f, 1.04f, 1.3f}, {1.6f, 0.18f, 1.35f}, body);
    for (float x : {-0.86f, 0.86f}) {
        b.Box({x, 0.98f, 1.35f}, {0.3f, 0.06f, 1.1f}, body);
        b.Box({x, 0.98f, -1.35f}, {0.3f, 0.06f, 1.0f}, body);
    }
    b.Box({0.0f, 1.3f, 0.55f}, {1.6f, 0.5f, 0.05f}, kGlass, {-15.0f, 0.0f, 0.0f});
    // Open top: the dark seats are what the eye finds from above.
    b.Box({-0.4f, 1.05f, -0.05f}, {0.55f, 0.2f, 0.6f}, seat);
    b.Box({0.4f, 1.05f, -0.05f}, {0.55f, 0.2f, 0.6f}, seat);
    b.Box({0.0f, 1.05f, -1.2f}, {1.4f, 0.2f, 0.7f}, seat);
    for (float x : {-0.75f, 0.75f})
        b.Cylinder({x, 0.95f, -0.65f}, {x, 1.75f, -0.65f}, 0.035f, kMetal, 6);
    b.Cylinder({-0.75f, 1.75f, -0.65f}, {0.75f, 1.75f, -0.65f}, 0.035f, kMetal, 6);
    // The spare wheel lies along Z and reaches z = -2.2, which makes the jeep 4.2 long although
    // its body is only 4.0.
    b.Cylinder({0.0f, 1.0f, -1.9f}, {0.0f, 1.0f, -2.2f}, 0.36f, kTyre, 12);
    b.Cylinder({0.0f, 1.0f, -1.2f}, {0.0f, 1.55f, -1.2f}, 0.04f, kMetal, 6);
    b.Box({0.0f, 1.6f, -1.0f}, {0.12f, 0.14f, 0.8f}, Rgb(30, 30, 30));
    // The front end of the gun box: centre -1.0 plus half its length of 0.8. Move both together.
    b.Anchor("muzzle", {0.0f, 1.6f, -0.6f});
    return b.Take();
}

MeshData BuildCar(CarPaint paint) {
    // Blue is the fallback for every paint that is neither red nor yellow.
    glm::vec4 body = Rgb(36, 86, 200);
    if (paint == CarPaint::Red) body = Rgb(204, 30, 30);
    if (paint == CarPaint::Yellow) body = Rgb(240, 190, 30);
    ModelBuilder b;
    for (float x : {-0.8f, 0.8f}) {
        for (float z : {-1.4f, 1.4f})
            Wheel(b, {x, 0.33f, z}, 0.33f, 0.24f);
    }
    b.Box({0.0f, 0.62f, 0.0f}, {1.8f, 0.56f, 4.4f}, body);
    // Glass band under a closed roof in the body colour: a car reads as a coloured box from above.
    b.Box({0.0f, 1.1f, -0.25f}, {1.62f, 0.42f, 2.1f}, kGlass);
    // The roof is shorter than the glass, leaving 0.25 of it visible in front and 0.15 behind when
    // seen from above.
    b.Box({0.0f, 1.33f, -0.3f}, {1.58f, 0.06f, 1.7f}, body);
    for (float x : {-0.62f, 0.62f}) {
        // Pale lamps at +Z and red ones at -Z mark the driving direction; each is centred on the
        // body's end face, so half of its thickness shows.
        b.Box({x, 0.74f, 2.2f}, {0.3f, 0.12f, 0.04f}, Rgb(250, 240, 200));
        b.Box({x, 0.74f, -2.2f}, {0.3f, 0.12f, 0.04f}, Rgb(200, 20, 20));
    }
    return b.Take();
}

MeshData BuildAmbulance() {
    ModelBuilder b;
    const glm::vec4 white = Rgb(236, 236, 232);
    const glm::vec4 red = Rgb(210, 24, 24);
    for (float x : {-0.9f, 0.9f}) {
        for (float z : {-1.8f, 1.5f})
            Wheel(b, {x, 0.38f, z}, 0.38f, 0.28f);
    }
    b.Box({0.0f, 1.45f, -0.75f}, {2.1f, 1.9f, 3.9f}, white);
    b.Box({0.0f, 1.0f, 1.9f}, {2.0f, 1.1f, 1.5f}, white);
    b.Box({0.0f, 1.55f, 1.95f}, {1.9f, 0.5f, 1.2f}, kGlass, {-20.0f, 0.0f, 0.0f});
    b.Box({0.0f, 0.8f, 2.66f}, {1.9f, 0.3f, 0.06f}, kMetal);
    // Crosses on the roof and both sides, a stripe along the flanks.
    b.Box({0.0f, 2.42f, -0.75f}, {1.5f, 0.04f, 0.45f}, red);
    b.Box({0.0f, 2.42f, -0.75f}, {0.45f, 0.04f, 1.5f}, red);
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 1.06f;
        b.Box({x, 1.6f, -0.75f}, {0.04f, 0.3f, 1.0f}, red);
        b.Box({x, 1.6f, -0.75f}, {0.04f, 1.0f, 0.3f}, red);
        b.Box({x, 0.85f, 0.2f}, {0.03f, 0.14f, 5.2f}, red);
    }
    b.Box({-0.45f, 1.63f, 1.8f}, {0.6f, 0.16f, 0.3f}, red);
    b.Box({0.45f, 1.63f, 1.8f}, {0.6f, 0.16f, 0.3f}, Rgb(30, 80, 230));
    // The anchors lie 0.04 above the tops of the two lamps, which end at y = 1.71, and must follow
    // them.
    b.Anchor("light_1", {-0.45f, 1.75f, 1.8f});
    b.Anchor("light_2", {0.45f, 1.75f, 1.8f});
    return b.Take();
}

MeshData BuildBoat() {
    ModelBuilder b;
    const glm::vec4 hull = Rgb(82, 96, 108);
    // Points are (x, z) with the bow at +Z. Prism outlines must be convex, so the bow is a single
    // point.
    const std::array<glm::vec2, 5> outline{
        {{-1.4f, -4.0f}, {1.4f, -4.0f}, {1.4f, 2.0f}, {0.0f, 4.3f}, {-1.4f, 2.0f}}};
    const std::array<glm::vec2, 5> keel{
        {{-1.1f, -3.8f}, {1.1f, -3.8f}, {1.1f, 1.8f}, {0.0f, 3.8f}, {-1.1f, 1.8f}}};
    // The keel fills y = -0.6 to 0 and the hull 0 to 0.9, so the model's origin lies at their
    // joint.
    b.Prism(keel, -0.6f, 0.6f, Rgb(120, 40, 36));
    b.Prism(outline, 0.0f, 0.9f, hull);
    const std::array<glm::vec2, 5> deck{
        {{-1.25f, -3.85f}, {1.25f, -3.85f}, {1.25f, 1.9f}, {0.0f, 4.0f}, {-1.25f, 1.9f}}};
    // The deck is inset by 0.15 at the sides, which leaves a rim in the hull colour around it.
    b.Prism(deck, 0.9f, 0.05f, Rgb(150, 146, 130));
    b.Box({0.0f, 1.55f, -0.9f}, {1.7f, 1.2f, 2.2f}, Rgb(196, 198, 196));
    // Slightly larger than the cabin, so the glass stands out by 0.02 on all four sides.
    b.Box({0.0f, 1.85f, -0.9f}, {1.74f, 0.32f, 2.24f}, kGlass);
    b.Box({0.0f, 2.18f, -0.9f}, {1.8f, 0.08f, 2.4f}, hull);
    b.Cylinder({0.0f, 2.2f, -1.5f}, {0.0f, 3.3f, -1.5f}, 0.04f, kMetal, 6);
    b.Cylinder({0.0f, 0.95f, 2.4f}, {0.0f, 1.35f, 2.4f}, 0.25f, kMetal, 10);
    b.Box({0.0f, 1.45f, 2.9f}, {0.12f, 0.12f, 1.0f}, Rgb(30, 30, 30));
    b.Anchor("muzzle", {0.0f, 1.45f, 3.4f});
    return b.Take();
}

}  // namespace engine::models
