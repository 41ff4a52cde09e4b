// Soldiers, rocket soldiers, friendly soldiers, civilians and bombers: one figure, several outfits.
#include "engine/render/procedural/mesh_library_internal.h"

namespace engine::models {
namespace {

// OutfitOf fills this by position, so a field added or moved here must be added or moved in every
// one of its return lists, or colours and flags shift silently.
struct Outfit {
    glm::vec4 shirt;
    glm::vec4 trousers;
    glm::vec4 boots;
    glm::vec4 skin;
    // With a helmet this also colours the box on the back.
    glm::vec4 headwear;  // helmet, or hair for people without one
    bool helmet;
    // Adds the gun and the "muzzle" anchor.
    bool rifle;
    // Adds the tube and the "launcher_muzzle" anchor.
    bool launcher;
    bool vest;
};

// Seen from 40 m above a person covers a handful of pixels, so outfits differ mostly by colour: olive with
// helmets for soldiers, a long tube for rocket soldiers, sand for allies and bright clothes for civilians.
Outfit OutfitOf(PersonKind kind) {
    // Two skin tones are shared among the kinds, and Leg never uses them: only head, neck and
    // hands show skin.
    const glm::vec4 skin = Rgb(214, 168, 132);
    const glm::vec4 darkSkin = Rgb(150, 105, 75);
    switch (kind) {
        case PersonKind::Soldier:
            return {Rgb(88, 100, 54),
                    Rgb(78, 88, 48),
                    Rgb(34, 30, 24),
                    skin,
                    Rgb(64, 76, 40),
                    true,
                    true,
                    false,
                    false};
        case PersonKind::RocketSoldier:
            return {Rgb(128, 108, 76),
                    Rgb(110, 92, 64),
                    Rgb(34, 30, 24),
                    darkSkin,
                    Rgb(92, 80, 56),
                    true,
                    false,
                    true,
                    false};
        case PersonKind::FriendSoldier:
            return {Rgb(186, 166, 118),
                    Rgb(166, 148, 104),
                    Rgb(60, 50, 40),
                    skin,
                    Rgb(104, 124, 148),
                    true,
                    true,
                    false,
                    false};
        case PersonKind::Civilian:
            return {Rgb(222, 40, 32),
                    Rgb(48, 76, 156),
                    Rgb(40, 36, 36),
                    skin,
                    Rgb(60, 40, 24),
                    false,
                    false,
                    false,
                    false};
        case PersonKind::CivilianYellow:
            return {Rgb(245, 204, 36),
                    Rgb(70, 70, 78),
                    Rgb(90, 60, 40),
                    darkSkin,
                    Rgb(24, 20, 18),
                    false,
                    false,
                    false,
                    false};
        case PersonKind::CivilianTeal:
            return {Rgb(24, 182, 200),
                    Rgb(222, 218, 204),
                    Rgb(150, 40, 40),
                    skin,
                    Rgb(140, 96, 50),
                    false,
                    false,
                    false,
                    false};
        case PersonKind::Bomber:
            return {Rgb(150, 150, 140),
                    Rgb(70, 60, 50),
                    Rgb(40, 36, 36),
                    darkSkin,
                    Rgb(30, 28, 26),
                    false,
                    false,
                    false,
                    true};
    }
    // Every enumerator returns above, so this is reached only by a value outside the enum; it
    // yields a figure without helmet or gear.
    return {};
}

// These four numbers are the limb pivots. Body publishes them as anchors and BuildPerson places
// the limbs of the whole figure by them, so separately drawn parts line up with the one-piece
// mesh. The hip height must also match the leg: the boot sole lies 0.92 below the pivot, which
// puts it at y = 0.
constexpr float kHipHeight = 0.92f;
constexpr float kHipSide = 0.11f;
constexpr float kShoulderHeight = 1.38f;
// The arm is 0.12 wide, so its inner side is at 0.21, just inside the torso's half width of 0.22,
// and no gap shows at the shoulder.
constexpr float kShoulderSide = 0.27f;

// Legs and arms are written around their pivot, hanging down -Y.
MeshData Leg(const Outfit& outfit) {
    ModelBuilder b;
    b.Box({0.0f, -0.43f, 0.0f}, {0.16f, 0.86f, 0.18f}, outfit.trousers);
    b.Box({0.0f, -0.88f, 0.04f}, {0.14f, 0.08f, 0.28f}, outfit.boots);
    return b.Take();
}

// The sleeve ends at -0.59 and the hand starts at -0.585, a slight overlap that hides the joint.
MeshData Arm(const Outfit& outfit) {
    ModelBuilder b;
    b.Box({0.0f, -0.29f, 0.0f}, {0.12f, 0.6f, 0.13f}, outfit.shirt);
    b.Ellipsoid({0.0f, -0.64f, 0.01f}, glm::vec3(0.055f), outfit.skin, 8, 6);
    return b.Take();
}

// Unlike the limbs, the body is written in figure space with the ground at y = 0 and the front
// towards +Z, so it needs no offset when assembled.
MeshData Body(const Outfit& outfit) {
    ModelBuilder b;
    b.Box({0.0f, 1.15f, 0.0f}, {0.44f, 0.56f, 0.26f}, outfit.shirt);
    b.Box({0.0f, 0.93f, 0.0f}, {0.42f, 0.1f, 0.25f}, outfit.trousers);
    b.Cylinder({0.0f, 1.42f, 0.0f}, {0.0f, 1.5f, 0.0f}, 0.06f, outfit.skin, 8);
    b.Ellipsoid({0.0f, 1.6f, 0.0f}, {0.11f, 0.125f, 0.12f}, outfit.skin, 12, 8);
    if (outfit.helmet) {
        // The helmet is wider than the head on all sides (0.155 against 0.11 in x), while the hair
        // below exceeds it by only 0.005.
        b.Ellipsoid({0.0f, 1.66f, -0.01f}, {0.155f, 0.11f, 0.165f}, outfit.headwear, 12, 8);
        // This box spans z from -0.27 to -0.13, so it sits flush against the back of the shirt.
        b.Box({0.0f, 1.17f, -0.2f}, {0.34f, 0.4f, 0.14f}, outfit.headwear);
    } else {
        b.Ellipsoid({0.0f, 1.66f, -0.015f}, {0.115f, 0.08f, 0.125f}, outfit.headwear, 12, 8);
    }
    if (outfit.rifle) {
        const glm::vec4 gunMetal = Rgb(30, 30, 30);
        b.Box({0.05f, 1.2f, 0.2f}, {0.05f, 0.08f, 0.85f}, gunMetal, {-10.0f, -20.0f, 0.0f});
        // Only outfits with a rifle carry this anchor, so code that looks it up depends on the
        // kind.
        b.Anchor("muzzle", {0.2f, 1.28f, 0.6f});
    }
    if (outfit.launcher) {
        // A long tube over the right shoulder in a colour unlike the uniform, so it reads from above.
        const glm::vec4 tube = Rgb(48, 62, 36);
        b.Cylinder({0.2f, 1.52f, -0.5f}, {0.2f, 1.52f, 0.6f}, 0.085f, tube, 10);
        // The cone's base is wider than the tube, 0.11 against 0.085, and its tip at z = 0.86 is
        // also where the anchor goes.
        b.Cone({0.2f, 1.52f, 0.6f}, {0.2f, 1.52f, 0.86f}, 0.11f, Rgb(150, 140, 96), 10);
        b.Box({0.2f, 1.4f, 0.1f}, {0.04f, 0.14f, 0.06f}, tube);
        b.Anchor("launcher_muzzle", {0.2f, 1.52f, 0.86f});
    }
    if (outfit.vest) {
        const glm::vec4 vest = Rgb(60, 64, 40);
        // The vest is 0.04 wider and deeper than the shirt, so it stands 0.02 proud on each side
        // instead of sharing its surface.
        b.Box({0.0f, 1.12f, 0.0f}, {0.48f, 0.34f, 0.3f}, vest);
        const glm::vec4 charge = Rgb(200, 60, 30);
        for (int i = -1; i <= 1; ++i) {
            // Charges sit at x = -0.13, 0 and 0.13 with 0.04 between them, sunk slightly into the
            // vest so they stay attached.
            b.Box({0.13f * static_cast<float>(i), 1.12f, 0.16f}, {0.09f, 0.22f, 0.05f}, charge);
        }
    }
    b.Anchor("hip_l", {-kHipSide, kHipHeight, 0.0f});
    b.Anchor("hip_r", {kHipSide, kHipHeight, 0.0f});
    b.Anchor("shoulder_l", {-kShoulderSide, kShoulderHeight, 0.0f});
    b.Anchor("shoulder_r", {kShoulderSide, kShoulderHeight, 0.0f});
    b.Anchor("head", {0.0f, 1.6f, 0.0f});
    return b.Take();
}

}  // namespace

// A single limb comes back in pivot space, hanging from the origin, and the caller has to move it
// to the matching hip or shoulder anchor. Left and right share one mesh because each limb is
// symmetric in x. Whole leaves the switch and joins all the parts.
MeshData BuildPerson(PersonKind kind, PersonPart part) {
    const Outfit outfit = OutfitOf(kind);
    switch (part) {
        case PersonPart::Body:
            return Body(outfit);
        case PersonPart::LegLeft:
        case PersonPart::LegRight:
            return Leg(outfit);
        case PersonPart::ArmLeft:
        case PersonPart::ArmRight:
            return Arm(outfit);
        case PersonPart::Whole:
            break;
    }
    ModelBuilder b;
    // Going through Part keeps the body's anchors, so the whole figure offers the same named
    // points as the body alone.
    b.Part(Body(outfit), glm::mat4(1.0f));
    const MeshData leg = Leg(outfit);
    const MeshData arm = Arm(outfit);
    b.Part(leg, At({-kHipSide, kHipHeight, 0.0f}));
    b.Part(leg, At({kHipSide, kHipHeight, 0.0f}));
    b.Part(arm, At({-kShoulderSide, kShoulderHeight, 0.0f}));
    b.Part(arm, At({kShoulderSide, kShoulderHeight, 0.0f}));
    return b.Take();
}

}  // namespace engine::models
