/*
 * Checks the images a TextureLibrary hands out by name, reading their pixels directly. One test
 * walks the library's whole name list for properties that must hold for each image, such as size
 * limits, borders, repeatability and seamless wrapping. The other two look up chosen names and
 * probe single pixels or count alpha values, so a redrawn sprite can fail them if its mark moves.
 * Each test makes its own library, and the lookups by fixed name go through Get, while Step
 * measures roughness for the seam check.
 */
#include "engine/render/procedural/texture_library.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// A missing name is recorded as a failure but does not stop the test, so the caller still needs an
// image to refer to. The fallback is static because the function returns a reference that must
// outlive the call.
const ImageData& Get(const TextureLibrary& library, const std::string& name) {
    const ImageData* image = library.Find(name);
    EXPECT_NE(image, nullptr) << name;
    static const ImageData kEmpty{1, 1, {0, 0, 0, 0}};
    return image != nullptr ? *image : kEmpty;
}

// Mean absolute step between pixel columns a and b (rows when byRow), over all four channels.
double Step(const ImageData& image, int a, int b, bool byRow) {
    double sum = 0.0;
    const int span = byRow ? image.width : image.height;
    for (int i = 0; i < span; ++i) {
        // Signed ints keep a negative difference intact for abs: 10 against 12 gives -2, then 2.
        const glm::ivec4 p = byRow ? glm::ivec4(image.At(i, a)) : glm::ivec4(image.At(a, i));
        const glm::ivec4 q = byRow ? glm::ivec4(image.At(i, b)) : glm::ivec4(image.At(b, i));
        const glm::ivec4 d = glm::abs(p - q);
        sum += d.x + d.y + d.z + d.w;
    }
    // Divides by the pixels compared, not by the channels, so a step of 2 in all four channels
    // gives 8.
    return sum / span;
}

TEST(TextureLibrary, EveryNameDrawsAValidImageTheSameWayEveryTime) {
    const TextureLibrary library;
    const TextureLibrary second;
    const std::vector<std::string>& names = library.Names();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // Equal names are only sure to be neighbours in a sorted list, so this finds duplicates thanks
    // to the check before it.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const ImageData* image = library.Find(name);
        // Stops the test here, since the lines below dereference the image.
        ASSERT_NE(image, nullptr);
        ASSERT_TRUE(image->IsValid());
        EXPECT_LE(std::max(image->width, image->height), 512);
        EXPECT_LE(image->border.left + image->border.right, image->width);
        EXPECT_LE(image->border.top + image->border.bottom, image->height);
        // Asking again must give the very same object, while the second library has to arrive at
        // equal pixels on its own.
        EXPECT_EQ(library.Find(name), image);
        EXPECT_EQ(second.Find(name)->pixels, image->pixels);
        if (image->tiles) {
            // Wrapping from the last column to the first is no rougher than any step inside the image.
            for (const bool byRow : {false, true}) {
                const int last = (byRow ? image->height : image->width) - 1;
                double inside = 0.0;
                for (int i = 0; i < last; ++i)
                    inside = std::max(inside, Step(*image, i, i + 1, byRow));
                // The roughest inner step sets the limit, with a little slack: 40 inside allows 43
                // at the seam, and a flat image still allows 1.
                EXPECT_LE(Step(*image, last, 0, byRow), inside * 1.05 + 1.0) << (byRow ? "rows" : "columns");
            }
        }
    }
    EXPECT_EQ(library.Find("Crosshair"), nullptr);
    // The seam check skips images not flagged as tiling, so these names must carry the flag or
    // they would drop out of it unnoticed.
    for (const std::string tiling : {"white", "noise", "terrain", "camouflage", "concrete"}) {
        EXPECT_TRUE(Get(library, tiling).tiles) << tiling;
    }
}

TEST(TextureLibrary, SpritesAreClearAroundTheirMarkAndSolidOnIt) {
    enum class Expect { Clear, Solid };
    struct Probe {
        std::string name;
        int x;
        int y;
        Expect expect;
    };
    const std::vector<Probe> probes = {
        // Reticles: clear corners, solid lines, and the machine gun's gap around its centre dot.
        {"crosshair_mg_0", 2, 2, Expect::Clear},
        {"crosshair_mg_0", 128, 88, Expect::Solid},
        {"crosshair_mg_0", 128, 120, Expect::Clear},
        {"crosshair_mg_0", 128, 128, Expect::Solid},
        {"crosshair_mg_1", 128, 68, Expect::Solid},
        {"crosshair_mg_5", 253, 253, Expect::Clear},
        {"crosshair_missile_0", 78, 78, Expect::Solid},
        {"crosshair_missile_0", 128, 128, Expect::Clear},
        {"crosshair_rocket", 60, 128, Expect::Solid},
        {"crosshair_rocket", 2, 253, Expect::Clear},
        {"crosshair_lockon", 38, 38, Expect::Solid},
        {"crosshair_lockon", 128, 128, Expect::Solid},
        // Scope, lens and lock overlays are clear where the player looks through them.
        {"scope_mg", 256, 256, Expect::Clear},
        {"scope_mg", 2, 2, Expect::Solid},
        {"scope_rocket", 256, 300, Expect::Clear},
        {"nightvision_mask", 128, 128, Expect::Clear},
        {"nightvision_mask", 3, 252, Expect::Solid},
        {"lock_overlay", 256, 256, Expect::Clear},
        {"lock_overlay", 16, 40, Expect::Solid},
        {"lock_sign", 64, 64, Expect::Solid},
        {"lock_sign", 64, 40, Expect::Clear},
        // Arrows point up: solid near the top tip, clear in the notch below the middle.
        {"arrow_enemy", 32, 12, Expect::Solid},
        {"arrow_enemy", 32, 50, Expect::Clear},
        {"radar_sweep", 128, 60, Expect::Solid},
        {"radar_sweep", 190, 128, Expect::Clear},
        {"star_filled", 64, 67, Expect::Solid},
        {"star_empty", 64, 67, Expect::Clear},
        {"star_empty", 71, 28, Expect::Solid},
        {"button_rounded", 0, 0, Expect::Clear},
        {"button_rounded", 64, 64, Expect::Solid},
        {"button_circle", 2, 2, Expect::Clear},
        {"tick", 54, 92, Expect::Solid},
        {"tick", 120, 120, Expect::Clear},
        {"panel", 64, 64, Expect::Solid},
        {"icon_lockon", 64, 64, Expect::Solid},
    };
    const TextureLibrary library;
    for (const Probe& p : probes) {
        const int alpha = Get(library, p.name).At(p.x, p.y).w;
        // Clear means an alpha of exactly 0, while solid accepts 200 and up, so a slightly
        // translucent mark still passes.
        if (p.expect == Expect::Clear) {
            EXPECT_EQ(alpha, 0) << p.name << " at " << p.x << "," << p.y;
        } else {
            EXPECT_GE(alpha, 200) << p.name << " at " << p.x << "," << p.y;
        }
    }
    // Cracks cover a little of the glass, not all of it.
    for (const std::string crack : {"glass_crack_0", "glass_crack_1", "glass_crack_2"}) {
        const ImageData& image = Get(library, crack);
        std::size_t marked = 0;
        // Starts at 3 and steps by 4 to visit only the alpha bytes. Of 10000 pixels, 101 to 3999
        // may be marked.
        for (std::size_t i = 3; i < image.pixels.size(); i += 4)
            marked += image.pixels[i] > 0 ? 1 : 0;
        const double share = static_cast<double>(marked) / (image.pixels.size() / 4);
        EXPECT_GT(share, 0.01) << crack;
        EXPECT_LT(share, 0.4) << crack;
    }
    EXPECT_NE(Get(library, "glass_crack_0").pixels, Get(library, "glass_crack_1").pixels);
}

TEST(TextureLibrary, MarkersCarryTheirSideInColourAndEdgesAreSmooth) {
    const TextureLibrary library;
    const glm::ivec4 enemy(Get(library, "marker_enemy").At(32, 32));
    const glm::ivec4 friendly(Get(library, "marker_friend").At(32, 32));
    // Red must lead green by more than 100 for the enemy, and the reverse for the friend; blue is
    // not checked.
    EXPECT_GT(enemy.x, enemy.y + 100);
    EXPECT_GT(friendly.y, friendly.x + 100);
    // Anti-aliasing: the round button's rim is a ring of partly covered pixels, not a staircase.
    const ImageData& button = Get(library, "button_circle");
    int partial = 0;
    // Counts alphas from 11 to 244. A hard-edged disc holds only 0 and 255 and would count none.
    for (std::size_t i = 3; i < button.pixels.size(); i += 4)
        partial += button.pixels[i] > 10 && button.pixels[i] < 245;
    EXPECT_GT(partial, 100);
    const ImageData& panel = Get(library, "panel");
    EXPECT_FALSE(panel.border.IsEmpty()) << "the panel is drawn nine-sliced";
}

}  // namespace
}  // namespace engine
