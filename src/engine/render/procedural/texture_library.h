#pragma once
// Every texture and UI sprite the game uses, drawn in code and built the first time it is asked for.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/recipe_book.h"
#include "engine/render/procedural/image_data.h"

namespace engine {

/// Surfaces that repeat: "white", "noise", "terrain" (pale grass and dirt detail, meant to be multiplied with
/// the ground's vertex colours), "camouflage", "concrete". Effects: "crater", "bullet_hole", "blood",
/// "particle", "smoke", "muzzle_flash". HUD and menus: crosshairs per weapon model ("crosshair_mg_0" to
/// "crosshair_mg_5", "crosshair_missile_0" to "crosshair_missile_3", "crosshair_rocket", "crosshair_lockon"),
/// scope overlays ("scope_mg", "scope_missile", "scope_rocket": dark outside the lens, clear inside),
/// "lock_sign", "lock_overlay", markers and edge arrows ("marker_" or "arrow_" + "enemy", "friend",
/// "selector", "missile"; arrows point up), map icons ("map_player", "map_enemy", "map_friend",
/// "map_target"), "radar_circle", "radar_sweep" (leading edge straight up, trail fading counter-clockwise,
/// for a clockwise turn about the centre), glass cracks ("glass_crack_0" to "glass_crack_2"),
/// "nightvision_mask" (black, clear inside the lens), buttons ("button_rounded", "button_circle"), "panel",
/// bars ("bar_background", "bar_fill"), weapon icons ("icon_gun", "icon_missile", "icon_rocket",
/// "icon_lockon"), "star_filled", "star_empty" and "tick". Sprites meant for tinting are white.
class TextureLibrary {
  public:
    TextureLibrary();
    ~TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    /// The image called name, drawn on the first request and kept for the library's lifetime (the pointer
    /// stays valid); null for a name the library does not know. The same name always gives the same pixels.
    /// Safe to call from several threads.
    const ImageData* Find(std::string_view name) const;
    /// The image called name drawn afresh and kept by nobody (the same pixels as Find's); an empty image for
    /// a name the library does not know. Safe to call from several threads.
    ImageData Draw(std::string_view name) const;
    /// Every name Find answers, sorted.
    const std::vector<std::string>& Names() const;

  private:
    RecipeBook<ImageData> book_;
};

}  // namespace engine
