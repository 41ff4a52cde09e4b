/*
 * Maps mesh names to the code that builds them. The table pairs each name with a small function
 * that captures nothing and calls one builder with fixed arguments; MeshLibrary hands this table
 * to its recipe book, and Find passes each request on to that book. Names sorts the names of the
 * same table, so both answer from one source and a new mesh needs just a new row. Filling the
 * table builds no mesh, since its entries hold functions, not results.
 */
#include "engine/render/procedural/mesh_library.h"

#include <array>
#include <string_view>

#include "engine/render/procedural/mesh_library_internal.h"
#include "engine/render/procedural/mesh_primitives.h"

namespace engine {
namespace {

using namespace models;

using MeshRecipe = Recipe<MeshData>;

// Names of the people's meshes share one pattern: "<kind>", "<kind>_body", "<kind>_leg_l" ...
#define VALKORETH_PERSON(prefix, kind)                                                                   \
    MeshRecipe{prefix, [] { return BuildPerson(kind, PersonPart::Whole); }},                             \
        MeshRecipe{prefix "_body", [] { return BuildPerson(kind, PersonPart::Body); }},                  \
        MeshRecipe{prefix "_leg_l", [] { return BuildPerson(kind, PersonPart::LegLeft); }},              \
        MeshRecipe{prefix "_leg_r", [] { return BuildPerson(kind, PersonPart::LegRight); }},             \
        MeshRecipe{prefix "_arm_l", [] { return BuildPerson(kind, PersonPart::ArmLeft); }}, MeshRecipe { \
        prefix "_arm_r", [] { return BuildPerson(kind, PersonPart::ArmRight); }                          \
    }

// Each person line expands to six rows (whole figure, body, two legs, two arms), so the seven
// kinds give 42. The macro joins prefix and suffix as adjacent string literals, "bomber" and
// "_leg_l" becoming "bomber_leg_l", so the prefix has to be a literal. Its last row ends without a
// comma, which each use adds itself. std::to_array works out the length, so there is no count to
// update. Names may share a builder: both decals call BuildDecal, with 4.0 and 0.3.
const auto kRecipes = std::to_array<MeshRecipe>({
    {"box", [] { return BuildBoxMesh(); }},
    {"sphere", [] { return BuildSphereMesh(); }},
    {"cylinder", [] { return BuildCylinderMesh(); }},
    {"cone", [] { return BuildConeMesh(); }},
    {"capsule", [] { return BuildCapsuleMesh(); }},
    {"plane", [] { return BuildPlaneMesh(glm::vec2(10.0f), 10); }},
    {"quad", [] { return BuildQuadMesh(); }},

    VALKORETH_PERSON("soldier", PersonKind::Soldier),
    VALKORETH_PERSON("rocket_soldier", PersonKind::RocketSoldier),
    VALKORETH_PERSON("friend_soldier", PersonKind::FriendSoldier),
    VALKORETH_PERSON("civilian", PersonKind::Civilian),
    VALKORETH_PERSON("civilian_2", PersonKind::CivilianYellow),
    VALKORETH_PERSON("civilian_3", PersonKind::CivilianTeal),
    VALKORETH_PERSON("bomber", PersonKind::Bomber),

    {"tank", [] { return BuildTank(TankSide::Enemy, TankPart::Whole); }},
    {"tank_hull", [] { return BuildTank(TankSide::Enemy, TankPart::Hull); }},
    {"tank_turret", [] { return BuildTank(TankSide::Enemy, TankPart::Turret); }},
    {"friend_tank", [] { return BuildTank(TankSide::Friend, TankPart::Whole); }},
    {"friend_tank_hull", [] { return BuildTank(TankSide::Friend, TankPart::Hull); }},
    {"friend_tank_turret", [] { return BuildTank(TankSide::Friend, TankPart::Turret); }},
    {"jeep", [] { return BuildJeep(); }},
    {"car", [] { return BuildCar(CarPaint::Blue); }},
    {"car_2", [] { return BuildCar(CarPaint::Red); }},
    {"car_3", [] { return BuildCar(CarPaint::Yellow); }},
    {"ambulance", [] { return BuildAmbulance(); }},
    {"boat", [] { return BuildBoat(); }},

    {"heli", [] { return BuildHelicopter(HeliPart::Whole); }},
    {"heli_body", [] { return BuildHelicopter(HeliPart::Body); }},
    {"heli_rotor", [] { return BuildHelicopter(HeliPart::Rotor); }},
    {"heli_tail_rotor", [] { return BuildHelicopter(HeliPart::TailRotor); }},
    {"jet", [] { return BuildJet(); }},
    {"drone", [] { return BuildDrone(DroneModel::Reaper); }},
    {"drone_quad", [] { return BuildDrone(DroneModel::Quad); }},
    {"drone_wing", [] { return BuildDrone(DroneModel::Wing); }},
    {"minigun", [] { return BuildMinigun(); }},
    {"missile_launcher", [] { return BuildMissileLauncher(); }},

    {"building_0", [] { return BuildBuilding(0); }},
    {"building_1", [] { return BuildBuilding(1); }},
    {"building_2", [] { return BuildBuilding(2); }},
    {"warehouse", [] { return BuildWarehouse(); }},
    {"tower", [] { return BuildTower(); }},
    {"radar_dish", [] { return BuildRadarDish(); }},
    {"depot", [] { return BuildDepot(); }},
    {"hut", [] { return BuildHut(); }},
    {"tree_pine", [] { return BuildPineTree(); }},
    {"tree_broadleaf", [] { return BuildBroadleafTree(); }},
    {"rock", [] { return BuildRock(); }},
    {"mine", [] { return BuildMine(); }},

    {"muzzle_flash", [] { return BuildMuzzleFlash(); }},
    {"muzzle_flash_cone", [] { return BuildMuzzleFlashCone(); }},
    {"missile", [] { return BuildMissile(); }},
    {"rocket", [] { return BuildRocket(); }},
    {"rpg_rocket", [] { return BuildRpgRocket(); }},
    {"grenade", [] { return BuildGrenade(); }},
    {"tracer", [] { return BuildTracer(); }},
    {"shell_case", [] { return BuildShellCase(); }},
    {"decal_crater", [] { return BuildDecal(4.0f); }},
    {"decal_hole", [] { return BuildDecal(0.3f); }},
    {"beam", [] { return BuildBeam(); }},
});

#undef VALKORETH_PERSON

}  // namespace

// Each library object has a book of its own, set up from the one shared table.
MeshLibrary::MeshLibrary() : book_(kRecipes) {}
MeshLibrary::~MeshLibrary() = default;

const MeshData* MeshLibrary::Find(std::string_view name) const {
    return book_.Find(name);
}

const std::vector<std::string>& MeshLibrary::Names() const {
    // Sorted on the first call and then shared by all libraries, which works because they use the
    // same constant table. C++ runs this initialisation once even when several threads arrive
    // together, and later calls return the same list.
    static const std::vector<std::string> names = SortedNames<MeshData>(kRecipes);
    return names;
}

}  // namespace engine
