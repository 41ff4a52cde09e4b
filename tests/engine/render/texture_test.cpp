// Images drawn in code: drawn when first needed, and given back once the renderer holds its own copy.
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

// A 2x1 picture whose pixels are all `value`, counting how often it is drawn.
Texture CountedPicture(std::shared_ptr<int> draws, uint8_t value) {
    return Texture::Drawn("counted", [draws, value] {
        ++*draws;
        ImageData image;
        image.width = 2;
        image.height = 1;
        image.pixels.assign(8, value);
        return image;
    });
}

TEST(Texture, ADrawnImageIsDrawnWhenFirstNeededAndAgainOnlyAfterItsPixelsAreGivenBack) {
    auto draws = std::make_shared<int>(0);
    const Texture picture = CountedPicture(draws, 7);
    EXPECT_EQ(*draws, 0) << "made before anything asked for it";
    EXPECT_EQ(picture.size(), glm::ivec2(2, 1));
    ASSERT_NE(picture.pixels(), nullptr);
    EXPECT_EQ(picture.pixels()[5], 7);
    EXPECT_EQ(*draws, 1);

    picture.ReleasePixels();
    EXPECT_EQ(picture.size(), glm::ivec2(2, 1)) << "the size outlives the pixels";
    EXPECT_EQ(*draws, 1);
    const Texture copy = picture;
    ASSERT_NE(copy.pixels(), nullptr);
    EXPECT_EQ(std::vector<uint8_t>(copy.pixels(), copy.pixels() + 8), std::vector<uint8_t>(8, 7));
    EXPECT_EQ(*draws, 2);
}

TEST(Texture, AnImageMadeInCodeKeepsItsPixelsAndANameDrawingNothingIsEmpty) {
    const Texture made = Texture::Create("made", {1, 1}, {1, 2, 3, 4});
    made.ReleasePixels();
    ASSERT_NE(made.pixels(), nullptr);
    EXPECT_EQ(made.pixels()[2], 3);

    const Texture nothing = Texture::Drawn("nothing", [] { return ImageData{}; });
    EXPECT_EQ(nothing.size(), glm::ivec2(0));
    EXPECT_EQ(nothing.pixels(), nullptr);
}

}  // namespace
}  // namespace engine
