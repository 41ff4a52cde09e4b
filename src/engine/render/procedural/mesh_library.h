#pragma once
// Every mesh the game draws, composed in code from primitives and built the first time it is asked for.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/recipe_book.h"
#include "engine/render/procedural/mesh_data.h"

namespace engine {

/// Models are one mesh each with vertex colours; 1 unit = 1 metre, +X right, +Y up, +Z forward. Standing
/// models (people, vehicles, buildings, scenery, the helicopter on its skids, the drone and the jet on their
/// bellies) have their origin at ground level under their centre; the boat at its waterline. Moving parts
/// have their origin at their pivot, and the body names each mount point as an anchor:
///   people ("soldier", "rocket_soldier", "friend_soldier", "civilian", "civilian_2", "civilian_3",
///     "bomber"): "<kind>" (whole figure), "<kind>_body" (anchors "hip_l", "hip_r", "shoulder_l",
///     "shoulder_r"), "<kind>_leg_l|r" (pivot at the hip), "<kind>_arm_l|r" (pivot at the shoulder); limbs
///     hang along -Y
///   "tank", "friend_tank": "<kind>" (whole), "<kind>_hull" (anchor "turret"), "<kind>_turret" (pivot at the
///     centre of its base, anchor "muzzle")
///   "heli" (whole), "heli_body" (anchors "rotor", "tail_rotor", "muzzle_l", "muzzle_r"), "heli_rotor"
///     (spins about +Y), "heli_tail_rotor" (spins about +X)
/// Projectiles and effects point along +Z with their origin at their centre (the tracer at its head);
/// "beam" runs from the origin to z = 1 so that a scale of (width, width, length) spans two points.
class MeshLibrary {
  public:
    MeshLibrary();
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    /// The mesh called name, built on the first request and kept for the library's lifetime (the pointer
    /// stays valid); null for a name the library does not know. Safe to call from several threads.
    const MeshData* Find(std::string_view name) const;
    /// Every name Find answers, sorted.
    const std::vector<std::string>& Names() const;

  private:
    RecipeBook<MeshData> book_;
};

}  // namespace engine
