// Projectiles and effect meshes. They point along +Z; the flash and decals carry full UVs for their textures.
#include <cmath>

#include "engine/render/procedural/mesh_library_internal.h"
#include "engine/render/procedural/mesh_primitives.h"

namespace engine::models {
namespace {

// Both faces of a flat card, so an additive flash shows from any side without turning culling off.
MeshData TwoSided(const MeshData& card) {
    MeshData both = card;
    const auto offset = static_cast<uint32_t>(card.positions.size());
    both.positions.insert(both.positions.end(), card.positions.begin(), card.positions.end());
    both.colors.insert(both.colors.end(), card.colors.begin(), card.colors.end());
    both.uvs.insert(both.uvs.end(), card.uvs.begin(), card.uvs.end());
    for (const glm::vec3& n : card.normals)
        both.normals.push_back(-n);
    for (std::size_t i = 0; i + 2 < card.indices.size(); i += 3) {
        both.indices.insert(both.indices.end(), {card.indices[i] + offset, card.indices[i + 2] + offset,
                                                 card.indices[i + 1] + offset});
    }
    return both;
}

void Fins(ModelBuilder& b, float z, float radius, float span, float chord, const glm::vec4& color) {
    for (int i = 0; i < 4; ++i) {
        const float angle = 45.0f + 90.0f * static_cast<float>(i);
        const float r = radius + span * 0.5f;
        const glm::vec3 out(std::sin(glm::radians(angle)), std::cos(glm::radians(angle)), 0.0f);
        b.Box(glm::vec3(0.0f, 0.0f, z) + out * r, {0.02f, span, chord}, color, {0.0f, 0.0f, -angle});
    }
}

}  // namespace

MeshData BuildMuzzleFlash() {
    // Three cards through the barrel axis and one facing forward, all along +Z from the muzzle.
    const MeshData card = TwoSided(BuildQuadMesh({0.5f, 0.9f}));
    ModelBuilder b;
    for (float roll : {0.0f, 60.0f, 120.0f}) {
        // Stand the card's long side along +Z, then roll it about the barrel.
        b.Part(card, At({0.0f, 0.0f, 0.45f}, {0.0f, 0.0f, roll}) * At(glm::vec3(0.0f), {90.0f, 0.0f, 0.0f}));
    }
    b.Part(TwoSided(BuildQuadMesh({0.55f, 0.55f})), At({0.0f, 0.0f, 0.05f}));
    MeshData flash = b.Take();
    flash.SetColor(Rgb(255, 214, 110));
    return flash;
}

MeshData BuildMuzzleFlashCone() {
    ModelBuilder b;
    b.Cone({0.0f, 0.0f, 0.9f}, {0.0f, 0.0f, 0.0f}, 0.22f, Rgb(255, 190, 80, 210), 12);
    return b.Take();
}

MeshData BuildMissile() {
    ModelBuilder b;
    const glm::vec4 body = Rgb(228, 228, 222);
    b.Cylinder({0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 0.9f}, 0.12f, body, 12);
    b.Cone({0.0f, 0.0f, 0.9f}, {0.0f, 0.0f, 1.25f}, 0.12f, Rgb(60, 60, 62), 12);
    b.Cylinder({0.0f, 0.0f, 0.4f}, {0.0f, 0.0f, 0.5f}, 0.125f, Rgb(200, 170, 40), 12);
    Fins(b, -0.85f, 0.12f, 0.22f, 0.3f, Rgb(90, 92, 96));
    Fins(b, 0.3f, 0.12f, 0.1f, 0.2f, Rgb(90, 92, 96));
    b.Cylinder({0.0f, 0.0f, -1.05f}, {0.0f, 0.0f, -1.0f}, 0.09f, Rgb(30, 30, 30), 10);
    b.Anchor("exhaust", {0.0f, 0.0f, -1.05f});
    return b.Take();
}

MeshData BuildRocket() {
    ModelBuilder b;
    b.Cylinder({0.0f, 0.0f, -0.55f}, {0.0f, 0.0f, 0.45f}, 0.07f, Rgb(92, 100, 66), 10);
    b.Cone({0.0f, 0.0f, 0.45f}, {0.0f, 0.0f, 0.68f}, 0.07f, Rgb(200, 60, 30), 10);
    Fins(b, -0.45f, 0.07f, 0.12f, 0.18f, Rgb(60, 64, 44));
    b.Anchor("exhaust", {0.0f, 0.0f, -0.55f});
    return b.Take();
}

MeshData BuildRpgRocket() {
    ModelBuilder b;
    b.Cylinder({0.0f, 0.0f, -0.5f}, {0.0f, 0.0f, 0.1f}, 0.035f, Rgb(70, 70, 58), 8);
    b.Ellipsoid({0.0f, 0.0f, 0.3f}, {0.1f, 0.1f, 0.24f}, Rgb(96, 108, 66), 10, 8);
    b.Cone({0.0f, 0.0f, 0.5f}, {0.0f, 0.0f, 0.62f}, 0.05f, Rgb(60, 60, 60), 8);
    Fins(b, -0.42f, 0.035f, 0.1f, 0.12f, Rgb(70, 70, 58));
    b.Anchor("exhaust", {0.0f, 0.0f, -0.5f});
    return b.Take();
}

MeshData BuildGrenade() {
    ModelBuilder b;
    b.Ellipsoid(glm::vec3(0.0f), {0.045f, 0.045f, 0.055f}, Rgb(70, 80, 48), 10, 8);
    b.Box({0.0f, 0.05f, 0.0f}, {0.02f, 0.03f, 0.06f}, Rgb(120, 120, 120));
    return b.Take();
}

MeshData BuildTracer() {
    ModelBuilder b;
    b.Box({0.0f, 0.0f, -0.75f}, {0.05f, 0.05f, 1.5f}, Rgb(255, 226, 140));
    return b.Take();
}

MeshData BuildShellCase() {
    ModelBuilder b;
    b.Cylinder({0.0f, 0.0f, -0.04f}, {0.0f, 0.0f, 0.04f}, 0.015f, Rgb(204, 160, 64), 8);
    return b.Take();
}

MeshData BuildDecal(float size) {
    // A hair above the ground so it does not fight the terrain for depth.
    MeshData decal;
    decal.Append(BuildPlaneMesh(glm::vec2(size), 1), At({0.0f, 0.02f, 0.0f}));
    return decal;
}

MeshData BuildBeam() {
    // Unit length from the origin along +Z: scaled by (width, width, length) it spans anchor to target.
    ModelBuilder b;
    b.Cylinder({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 0.5f, Rgb(255, 255, 255), 12);
    return b.Take();
}

}  // namespace engine::models
