#pragma once
// Private to the mesh library: the composer its models are written with, and the builders of each family.
#include <span>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/procedural/mesh_data.h"

namespace engine::models {

/// Builds one mesh out of coloured primitives placed in model space.
class ModelBuilder {
  public:
    /// Box centred on center, turned by eulerDegrees (Z, then X, then Y).
    ModelBuilder& Box(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color,
                      const glm::vec3& eulerDegrees = glm::vec3(0.0f));
    /// Ellipsoid centred on center with the given radii along X, Y and Z.
    ModelBuilder& Ellipsoid(const glm::vec3& center, const glm::vec3& radii, const glm::vec4& color,
                            int segments = 14, int rings = 10);
    /// Capped cylinder whose end discs are centred on a and b.
    ModelBuilder& Cylinder(const glm::vec3& a, const glm::vec3& b, float radius, const glm::vec4& color,
                           int segments = 12);
    /// Cone with its base disc centred on base and its point at tip.
    ModelBuilder& Cone(const glm::vec3& base, const glm::vec3& tip, float radius, const glm::vec4& color,
                       int segments = 12);
    /// Capsule around the segment a-b; the round ends reach radius beyond a and b.
    ModelBuilder& Capsule(const glm::vec3& a, const glm::vec3& b, float radius, const glm::vec4& color,
                          int segments = 10);
    /// Convex outline of (x, z) points pulled up from y0 by height.
    ModelBuilder& Prism(std::span<const glm::vec2> outline, float y0, float height, const glm::vec4& color);
    /// Convex outline of (z, y) points pulled across from x0 by width: roofs, fins, hull profiles.
    ModelBuilder& SideProfile(std::span<const glm::vec2> outline, float x0, float width,
                              const glm::vec4& color);
    /// Another mesh placed by transform, keeping its colours and anchors.
    ModelBuilder& Part(const MeshData& part, const glm::mat4& transform);
    /// Names a point of the model.
    ModelBuilder& Anchor(std::string_view name, const glm::vec3& position);

    /// The finished mesh; the builder is empty afterwards.
    MeshData Take();

  private:
    MeshData mesh_;
};

/// Translation matrix.
glm::mat4 At(const glm::vec3& position);
/// Translation then turn by Euler degrees (Z, then X, then Y).
glm::mat4 At(const glm::vec3& position, const glm::vec3& eulerDegrees);

/// Straight RGBA from 0-255 components.
constexpr glm::vec4 Rgb(int r, int g, int b, int a = 255) {
    return glm::vec4(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b),
                     static_cast<float>(a)) /
           255.0f;
}

// People: the whole figure or one of its moving parts.
enum class PersonKind {
    Soldier,
    RocketSoldier,
    FriendSoldier,
    Civilian,
    CivilianYellow,
    CivilianTeal,
    Bomber
};
enum class PersonPart { Whole, Body, LegLeft, LegRight, ArmLeft, ArmRight };
MeshData BuildPerson(PersonKind kind, PersonPart part);

// Ground vehicles and boats.
enum class TankSide { Enemy, Friend };
enum class TankPart { Whole, Hull, Turret };
MeshData BuildTank(TankSide side, TankPart part);
MeshData BuildJeep();
enum class CarPaint { Blue, Red, Yellow };
MeshData BuildCar(CarPaint paint);
MeshData BuildAmbulance();
MeshData BuildBoat();

// Aircraft and the player's drones.
enum class HeliPart { Whole, Body, Rotor, TailRotor };
MeshData BuildHelicopter(HeliPart part);
MeshData BuildJet();
enum class DroneModel { Reaper, Quad, Wing };
MeshData BuildDrone(DroneModel model);
MeshData BuildMinigun();
MeshData BuildMissileLauncher();

// Buildings and scenery.
MeshData BuildBuilding(int variant);
MeshData BuildWarehouse();
MeshData BuildTower();
MeshData BuildRadarDish();
MeshData BuildDepot();
MeshData BuildHut();
MeshData BuildPineTree();
MeshData BuildBroadleafTree();
MeshData BuildRock();
MeshData BuildMine();

// Projectiles and effects.
MeshData BuildMuzzleFlash();
MeshData BuildMuzzleFlashCone();
MeshData BuildMissile();
MeshData BuildRocket();
MeshData BuildRpgRocket();
MeshData BuildGrenade();
MeshData BuildTracer();
MeshData BuildShellCase();
MeshData BuildDecal(float size);
MeshData BuildBeam();

}  // namespace engine::models
