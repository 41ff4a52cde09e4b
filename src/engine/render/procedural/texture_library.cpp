/*
 * Maps texture names to the functions that paint them and hands out the results in two ways. One
 * table pairs each name with a builder, and the book behind Find, the scan in Draw and the list
 * from Names all start from that table, so they agree on which names exist. Find answers with a
 * pointer from the book, while Draw runs the builder anew and gives the image to the caller. A new
 * texture therefore needs a builder and one row, with no other change here.
 */
#include "engine/render/procedural/texture_library.h"

#include <algorithm>
#include <array>

#include "engine/render/procedural/texture_library_internal.h"

namespace engine {
namespace {

using namespace textures;

using TextureRecipe = Recipe<ImageData>;

// The lambdas fix each builder's arguments: crosshair_mg_3 is a call of
// BuildMachineGunCrosshair(3), and glass_crack_2 passes 2 as the seed. to_array counts the rows,
// so no size has to be kept in step. Names must be unique, because Draw stops at the first match.
const auto kRecipes = std::to_array<TextureRecipe>({
    {"white", [] { return BuildWhite(); }},
    {"noise", [] { return BuildNoise(); }},
    {"terrain", [] { return BuildTerrainDetail(); }},
    {"camouflage", [] { return BuildCamouflage(); }},
    {"concrete", [] { return BuildConcrete(); }},
    {"crater", [] { return BuildCrater(); }},
    {"bullet_hole", [] { return BuildBulletHole(); }},
    {"blood", [] { return BuildBlood(); }},
    {"particle", [] { return BuildParticle(); }},
    {"smoke", [] { return BuildSmoke(); }},
    {"muzzle_flash", [] { return BuildMuzzleFlash(); }},

    {"crosshair_mg_0", [] { return BuildMachineGunCrosshair(0); }},
    {"crosshair_mg_1", [] { return BuildMachineGunCrosshair(1); }},
    {"crosshair_mg_2", [] { return BuildMachineGunCrosshair(2); }},
    {"crosshair_mg_3", [] { return BuildMachineGunCrosshair(3); }},
    {"crosshair_mg_4", [] { return BuildMachineGunCrosshair(4); }},
    {"crosshair_mg_5", [] { return BuildMachineGunCrosshair(5); }},
    {"crosshair_missile_0", [] { return BuildMissileCrosshair(0); }},
    {"crosshair_missile_1", [] { return BuildMissileCrosshair(1); }},
    {"crosshair_missile_2", [] { return BuildMissileCrosshair(2); }},
    {"crosshair_missile_3", [] { return BuildMissileCrosshair(3); }},
    {"crosshair_rocket", [] { return BuildRocketCrosshair(); }},
    {"crosshair_lockon", [] { return BuildLockOnCrosshair(); }},
    {"scope_mg", [] { return BuildScopeOverlay(Scope::MachineGun); }},
    {"scope_missile", [] { return BuildScopeOverlay(Scope::Missile); }},
    {"scope_rocket", [] { return BuildScopeOverlay(Scope::Rocket); }},
    {"lock_sign", [] { return BuildLockSign(); }},
    {"lock_overlay", [] { return BuildLockOverlay(); }},
    {"marker_enemy", [] { return BuildMarker(Side::Enemy); }},
    {"marker_friend", [] { return BuildMarker(Side::Friend); }},
    {"marker_selector", [] { return BuildMarker(Side::Selector); }},
    {"marker_missile", [] { return BuildMarker(Side::Missile); }},
    {"arrow_enemy", [] { return BuildArrow(Side::Enemy); }},
    {"arrow_friend", [] { return BuildArrow(Side::Friend); }},
    {"arrow_selector", [] { return BuildArrow(Side::Selector); }},
    {"arrow_missile", [] { return BuildArrow(Side::Missile); }},
    {"map_player", [] { return BuildMapPlayer(); }},
    {"map_enemy", [] { return BuildMapIcon(Side::Enemy); }},
    {"map_friend", [] { return BuildMapIcon(Side::Friend); }},
    {"map_target", [] { return BuildMapIcon(Side::Selector); }},
    {"radar_circle", [] { return BuildRadarCircle(); }},
    {"radar_sweep", [] { return BuildRadarSweep(); }},
    {"glass_crack_0", [] { return BuildGlassCrack(0); }},
    {"glass_crack_1", [] { return BuildGlassCrack(1); }},
    {"glass_crack_2", [] { return BuildGlassCrack(2); }},
    {"nightvision_mask", [] { return BuildNightVisionMask(); }},

    {"button_rounded", [] { return BuildRoundedButton(); }},
    {"button_circle", [] { return BuildCircleButton(); }},
    {"panel", [] { return BuildPanel(); }},
    {"bar_background", [] { return BuildBarBackground(); }},
    {"bar_fill", [] { return BuildBarFill(); }},
    {"icon_gun", [] { return BuildWeaponIcon(WeaponIcon::Gun); }},
    {"icon_missile", [] { return BuildWeaponIcon(WeaponIcon::Missile); }},
    {"icon_rocket", [] { return BuildWeaponIcon(WeaponIcon::Rocket); }},
    {"icon_lockon", [] { return BuildWeaponIcon(WeaponIcon::LockOn); }},
    {"star_filled", [] { return BuildStar(true); }},
    {"star_empty", [] { return BuildStar(false); }},
    {"tick", [] { return BuildTick(); }},
    {"icon_sound", [] { return BuildMenuIcon(MenuIcon::Sound); }},
    {"icon_music", [] { return BuildMenuIcon(MenuIcon::Music); }},
    {"icon_padlock", [] { return BuildMenuIcon(MenuIcon::Padlock); }},
    {"page_dot", [] { return BuildPageDot(false); }},
    {"page_dot_current", [] { return BuildPageDot(true); }},
});

}  // namespace

TextureLibrary::TextureLibrary() : book_(kRecipes) {}
TextureLibrary::~TextureLibrary() = default;

// The image belongs to book_, so the pointer must not be used after the library is destroyed; a
// caller who needs the pixels for longer takes its own from Draw.
const ImageData* TextureLibrary::Find(std::string_view name) const {
    return book_.Find(name);
}

// Bypasses book_ and reads only the constant table, so each call pays for the whole painting again
// and leaves nothing behind in the library.
ImageData TextureLibrary::Draw(std::string_view name) const {
    const auto recipe = std::find_if(kRecipes.begin(), kRecipes.end(),
                                     [&](const TextureRecipe& r) { return r.name == name; });
    // An unknown name leaves recipe at end(), which must not be dereferenced, hence the test
    // before build().
    return recipe == kRecipes.end() ? ImageData{} : recipe->build();
}

const std::vector<std::string>& TextureLibrary::Names() const {
    // Sorted once, on the first call, and shared by all libraries, since the table is the same for
    // each. The language makes this initialisation thread-safe, and the returned reference does
    // not depend on any one library's lifetime.
    static const std::vector<std::string> names = SortedNames<ImageData>(kRecipes);
    return names;
}

}  // namespace engine
