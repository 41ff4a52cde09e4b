// The UI drawn through the renderer headless (SDL's offscreen driver, Mesa's software GL): a frame sprite cut
// around its clear area looks exactly as if it were drawn whole, and items batched out of order blend as if
// drawn in order.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/game_math.h"
#include "engine/platform/display.h"
#include "engine/render/camera.h"
#include "engine/render/font_cache_internal.h"
#include "engine/render/renderer.h"
#include "engine/render/ui_batch.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

const glm::ivec2 kSize{320, 180};
const glm::vec4 kBackground{0.1f, 0.5f, 0.3f, 1.0f};

class UiDrawTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        DisplayOptions options;
        options.headless = true;
        options.size = kSize;
        display_ = Display::Create(options, &failure_);
    }
    static void TearDownTestSuite() { display_.reset(); }

    void SetUp() override {
        if (!display_) GTEST_SKIP() << "no headless GL context: " << failure_;
        runtime_ = std::make_unique<Runtime>();
        ASSERT_TRUE(display_->PollEvents(runtime_->input()));
        std::string error;
        auto renderer = Renderer::Create(*runtime_, &error);
        ASSERT_NE(renderer, nullptr) << error;
        runtime_->SetRenderer(std::move(renderer));
        GameObject& eye = runtime_->CreateObject("Camera");
        eye.transform().SetPosition({0.0f, 10.0f, 0.0f});
        eye.transform().SetRotation(LookRotation({0.0f, -1.0f, 0.0f}, kWorldForward));
        Camera& camera = eye.AddComponent<Camera>();
        camera.clearFlags = CameraClearFlags::SolidColor;
        camera.backgroundColor = kBackground;
    }
    void TearDown() override { runtime_.reset(); }

    int DrawCalls() const { return runtime_->renderer()->stats().drawCalls; }

    std::vector<uint8_t> Draw(const UiBatch& ui) {
        runtime_->Frame(1.0f / 60.0f);
        runtime_->renderer()->Render(display_->drawableSize(), &ui);
        glm::ivec2 size(0);
        std::vector<uint8_t> pixels = runtime_->renderer()->ReadPixels(&size);
        EXPECT_EQ(size, kSize);
        return pixels;
    }

    static inline std::unique_ptr<Display> display_;
    static inline std::string failure_;
    std::unique_ptr<Runtime> runtime_;
};

// Coloured bars under the frame, so that what shows through it differs from place to place.
void AddBackdrop(UiBatch& ui) {
    for (int i = 0; i < 8; ++i) {
        UiQuad bar;
        bar.min = {40.0f * static_cast<float>(i), 0.0f};
        bar.max = {40.0f * static_cast<float>(i) + 30.0f, 180.0f};
        bar.color = glm::vec4(static_cast<float>(i) / 7.0f, 1.0f - static_cast<float>(i) / 7.0f, 0.5f, 1.0f);
        ui.AddQuad(bar);
    }
}

TEST_F(UiDrawTest, AScopeFrameCutAroundItsLensShowsTheSamePixelsAsDrawnWhole) {
    // The 512-pixel scope at its own size and magnified, placed so the window holds lens, rim marks, a post
    // and the dark outside.
    const struct {
        const char* name;
        glm::vec2 min;
        float side;
    } cases[] = {
        {"at its own size", {-256.0f, -166.0f}, 512.0f},
        {"one and a half times its size", {-484.0f, -294.0f}, 768.0f},
    };
    for (const auto& test : cases) {
        UiQuad scope;
        scope.sprite = "scope_mg";
        scope.min = test.min;
        scope.max = test.min + test.side;
        // The same frame drawn whole: the quad also spans a repeat of the sprite off screen to its left, and
        // repeating sprites are never cut.
        UiQuad whole = scope;
        whole.min.x -= test.side;
        whole.uvRect = {-1.0f, 0.0f, 1.0f, 1.0f};

        UiBatch cut;
        AddBackdrop(cut);
        cut.AddQuad(scope);
        UiBatch reference;
        AddBackdrop(reference);
        reference.AddQuad(whole);
        const std::vector<uint8_t> drawn = Draw(cut);
        const std::vector<uint8_t> expected = Draw(reference);
        ASSERT_EQ(drawn.size(), expected.size()) << test.name;

        int differing = 0;
        int darkened = 0;
        for (size_t i = 0; i < drawn.size(); i += 4) {
            for (size_t c = 0; c < 3; ++c) {
                if (drawn[i + c] != expected[i + c]) {
                    ++differing;
                    if (differing <= 5) {
                        ADD_FAILURE() << test.name << ": pixel " << (i / 4) % kSize.x << ","
                                      << (i / 4) / kSize.x << " channel " << c << " is " << int(drawn[i + c])
                                      << ", drawn whole " << int(expected[i + c]);
                    }
                }
            }
            darkened += drawn[i] + drawn[i + 1] + drawn[i + 2] < 40 ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << test.name;
        // The frame is there at all: its dark outside covers part of the window.
        EXPECT_GT(darkened, kSize.x * kSize.y / 20) << test.name;
    }
}

// A sprite's opaque white middle tinted `color`, or the plain colour: either blends the same.
UiQuad Tile(glm::vec2 min, glm::vec2 max, glm::vec4 color, bool sprite) {
    UiQuad quad;
    quad.min = min;
    quad.max = max;
    quad.color = color;
    if (sprite) {
        quad.sprite = "bar_fill";
        quad.uvRect = {0.4f, 0.4f, 0.6f, 0.6f};
    }
    return quad;
}

glm::vec3 Over(glm::vec4 color, glm::vec3 below) {
    return glm::vec3(color) * color.a + below * (1.0f - color.a);
}

TEST_F(UiDrawTest, ItemsThatShareNoPixelShareDrawCallsAndOverlapsKeepTheirOrder) {
    const glm::vec4 red(1.0f, 0.1f, 0.1f, 0.5f);
    const glm::vec4 green(0.1f, 1.0f, 0.1f, 0.5f);
    const glm::vec4 blue(0.1f, 0.1f, 1.0f, 0.5f);
    const glm::vec3 ground(kBackground);
    struct Probe {
        glm::ivec2 at;
        glm::vec3 color;
    };
    UiBatch markers;  // sprite and plain in turn, none touching another
    std::vector<Probe> markerProbes;
    for (int i = 0; i < 8; ++i) {
        const float x = 20.0f + 35.0f * static_cast<float>(i);
        markers.AddQuad(Tile({x, 20.0f}, {x + 30.0f, 50.0f}, red, true));
        markers.AddQuad(Tile({x, 60.0f}, {x + 30.0f, 90.0f}, green, false));
        markerProbes.push_back({{static_cast<int>(x) + 15, 35}, Over(red, ground)});
        markerProbes.push_back({{static_cast<int>(x) + 15, 75}, Over(green, ground)});
    }
    UiBatch chain;  // a plain tile overlapping the sprite before it and the sprite after it
    chain.AddQuad(Tile({20.0f, 100.0f}, {80.0f, 160.0f}, red, true));
    chain.AddQuad(Tile({60.0f, 100.0f}, {120.0f, 160.0f}, green, false));
    chain.AddQuad(Tile({100.0f, 100.0f}, {160.0f, 160.0f}, blue, true));
    const std::vector<Probe> chainProbes = {
        {{40, 130}, Over(red, ground)},
        {{70, 130}, Over(green, Over(red, ground))},
        {{110, 130}, Over(blue, Over(green, ground))},
        {{140, 130}, Over(blue, ground)},
    };
    const struct {
        const char* name;
        const UiBatch& ui;
        int draws;
        const std::vector<Probe>& probes;
    } cases[] = {
        {"alternating markers", markers, 2, markerProbes},
        {"an overlapping chain", chain, 3, chainProbes},
    };
    for (const auto& test : cases) {
        Draw(UiBatch{});
        const int withoutUi = DrawCalls();
        const std::vector<uint8_t> pixels = Draw(test.ui);
        EXPECT_EQ(DrawCalls() - withoutUi, test.draws) << test.name;
        for (const Probe& probe : test.probes) {
            const size_t i =
                (static_cast<size_t>(probe.at.y) * kSize.x + static_cast<size_t>(probe.at.x)) * 4;
            const glm::vec3 seen(pixels[i], pixels[i + 1], pixels[i + 2]);
            const glm::vec3 expected = glm::round(probe.color * 255.0f);
            for (int c = 0; c < 3; ++c) {
                EXPECT_NEAR(seen[c], expected[c], 2.0f)
                    << test.name << " at " << probe.at.x << "," << probe.at.y << " channel " << c;
            }
        }
    }
}

// The glyph atlas starts small, grows taller as text fills it and starts over once at its tallest: a line of
// text lands on the same pixels before, after each growth and after a fresh start.
TEST_F(UiDrawTest, TextLooksTheSameWhileTheGlyphAtlasGrowsAndStartsOver) {
    if (!FontFilesAvailable()) GTEST_SKIP() << "no font files: text is not drawn";
    UiText line;
    line.text = "Kill 4 soldiers: IN PROGRESS";
    line.pixelSize = 18.0f;
    line.min = {10.0f, 10.0f};
    line.max = {310.0f, 60.0f};
    UiBatch ui;
    ui.AddText(line);
    const std::vector<uint8_t> first = Draw(ui);
    size_t inked = 0;
    for (size_t i = 0; i < first.size(); i += 4)
        inked += first[i] > 128 ? 1 : 0;
    ASSERT_GT(inked, 50u) << "the line is drawn";

    std::string alphabet;
    for (char c = '!'; c <= '~'; ++c)
        alphabet += c;
    // Each size fills about a shelf of the tallest atlas per 17 glyphs; together they fill it more than once.
    for (const float size : {60.0f, 80.0f, 100.0f, 120.0f, 140.0f}) {
        UiText big;
        big.text = alphabet;
        big.pixelSize = size;
        big.bold = true;
        big.max = glm::vec2(kSize);
        UiBatch filler;
        filler.AddText(big);
        Draw(filler);
        EXPECT_EQ(Draw(ui), first) << "after the glyphs at size " << size;
    }
}

}  // namespace
}  // namespace engine
