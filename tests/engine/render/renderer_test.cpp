// Drawing headless through SDL's offscreen driver and Mesa's software GL: what lands on which pixel.
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include <unistd.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <glm/gtx/component_wise.hpp>

#include "engine/platform/display.h"
#include "engine/render/camera.h"
#include "engine/render/image_effect.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/procedural/mesh_primitives.h"
#include "engine/render/render_scene.h"
#include "engine/render/renderer_internal.h"
#include "engine/render/ui_batch.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

const glm::ivec2 kSize{320, 180};
const glm::vec4 kBackground{0.0f, 0.0f, 0.4f, 1.0f};

struct Image {
    glm::ivec2 size{0};
    std::vector<uint8_t> pixels;
    glm::ivec4 At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    glm::ivec4 Centre() const { return At(size.x / 2, size.y / 2); }
};

// Hands out whatever material the test gives it (or none).
class TestEffect : public ImageEffect {
  public:
    const Material* EffectMaterial() override { return material.get(); }
    std::shared_ptr<Material> material;
};

std::shared_ptr<Material> NightVisionMaterial() {
    auto material = std::make_shared<Material>(Shader::Find("NightVision"));
    material->SetVector("_Luminance", glm::vec4(0.16f));
    material->SetFloat("_LensRadius", 0.622f);
    return material;
}

// A headless context shared by the suite; each test gets a fresh runtime and renderer. Both context kinds the
// game targets are covered: desktop OpenGL 3.3 core and OpenGL ES 3.0.
class RendererTestBase : public ::testing::Test {
  protected:
    static void OpenDisplay(bool gles) {
        DisplayOptions options;
        options.headless = true;
        options.size = kSize;
        options.gles = gles;
        display_ = Display::Create(options, &failure_);
    }
    static void TearDownTestSuite() { display_.reset(); }

    void SetUp() override {
        if (!display_) GTEST_SKIP() << "no headless GL context: " << failure_;
        runtime_ = std::make_unique<Runtime>();
        runtime_->platform().quality().SetLevel(QualitySettings::kHigh);
        ASSERT_TRUE(display_->PollEvents(runtime_->input()));
        std::string error;
        auto renderer = Renderer::Create(*runtime_, &error);
        ASSERT_NE(renderer, nullptr) << error;
        runtime_->SetRenderer(std::move(renderer));
    }
    void TearDown() override { runtime_.reset(); }

    Runtime& runtime() { return *runtime_; }
    Renderer& renderer() { return *runtime_->renderer(); }

    // A camera 10 units above the origin looking straight down, a sun shining straight down at half strength,
    // dim ambient light, and a red 4x1x4 block under the camera.
    Camera& BuildScene() {
        runtime().renderScene().settings().ambientLight = glm::vec4(0.2f, 0.2f, 0.2f, 1.0f);
        GameObject& sun = runtime().CreateObject("Sun");
        sun.transform().SetRotation(LookRotation({0.0f, -1.0f, 0.0f}, kWorldForward));
        Light& light = sun.AddComponent<Light>();
        light.type = LightType::Directional;
        light.intensity = 0.5f;

        GameObject& eye = runtime().CreateObject("Camera");
        eye.SetTag("MainCamera");
        eye.transform().SetPosition({0.0f, 10.0f, 0.0f});
        eye.transform().SetRotation(LookRotation({0.0f, -1.0f, 0.0f}, kWorldForward));
        Camera& camera = eye.AddComponent<Camera>();
        camera.clearFlags = CameraClearFlags::SolidColor;
        camera.backgroundColor = kBackground;

        block_ = &AddBlock({0.0f, 0.0f, 0.0f}, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
        return camera;
    }

    MeshRenderer& AddBlock(glm::vec3 position, glm::vec4 color, glm::vec3 scale = glm::vec3(1.0f)) {
        if (!blockMesh_) blockMesh_ = Mesh::Create("block", BuildBoxMesh({4.0f, 1.0f, 4.0f}));
        GameObject& object = runtime().CreateObject("Block");
        object.transform().SetPosition(position);
        object.transform().SetLocalScale(scale);
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.mesh = blockMesh_;
        renderer.material = std::make_shared<Material>();
        renderer.material->SetColor(color);
        return renderer;
    }

    Image Draw(const UiBatch* ui = nullptr) {
        runtime().Frame(1.0f / 60.0f);
        renderer().Render(display_->drawableSize(), ui);
        Image image;
        image.pixels = renderer().ReadPixels(&image.size);
        return image;
    }

    static inline std::unique_ptr<Display> display_;
    static inline std::string failure_;
    std::unique_ptr<Runtime> runtime_;
    Mesh blockMesh_;
    MeshRenderer* block_ = nullptr;
};

class RendererTest : public RendererTestBase {
  protected:
    static void SetUpTestSuite() { OpenDisplay(false); }
};

class RendererGlesTest : public RendererTestBase {
  protected:
    static void SetUpTestSuite() { OpenDisplay(true); }
};

// Red lit from above: ambient 0.2 (times 1.0 for an upward face) plus half a sun, so 0.7 of full red.
void ExpectLitRed(const glm::ivec4& pixel) {
    EXPECT_NEAR(pixel.r, 178, 3);
    EXPECT_LE(pixel.g, 2);
    EXPECT_LE(pixel.b, 2);
}

void ExpectBackground(const glm::ivec4& pixel) {
    EXPECT_EQ(glm::ivec3(pixel), glm::ivec3(0, 0, 102));
}

TEST_F(RendererTest, ASmallSceneLandsOnTheExpectedPixels) {
    BuildScene();
    const Image image = Draw();
    ASSERT_EQ(image.size, kSize);
    ExpectLitRed(image.Centre());
    ExpectBackground(image.At(2, 2));
    ExpectBackground(image.At(kSize.x - 3, kSize.y - 3));
    EXPECT_EQ(image.At(2, 2).a, 255);
    // The block spans 4 units at 9.5 units from the eye: tan(30°) * 9.5 * 2 = 11 units over 180 pixels.
    const int halfWidthPixels = static_cast<int>(2.0f / (std::tan(glm::radians(30.0f)) * 9.5f) * 90.0f);
    ExpectLitRed(image.At(kSize.x / 2 + halfWidthPixels - 3, kSize.y / 2));
    ExpectBackground(image.At(kSize.x / 2 + halfWidthPixels + 3, kSize.y / 2));
}

TEST_F(RendererTest, FacesStayVisibleUnderMirroringTransformsAndDisabledRenderersVanish) {
    BuildScene();
    block_->transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    ExpectLitRed(Draw().Centre());
    block_->SetEnabled(false);
    ExpectBackground(Draw().Centre());
}

TEST_F(RendererTest, AnImageEffectChangesThePictureAndItsAbsenceLeavesItUnchanged) {
    Camera& camera = BuildScene();
    const Image plain = Draw();
    TestEffect& effect = camera.gameObject().AddComponent<TestEffect>();

    // An effect without a material leaves the image as it was.
    EXPECT_EQ(Draw().pixels, plain.pixels);

    effect.material = NightVisionMaterial();
    const Image night = Draw();
    EXPECT_EQ(renderer().stats().imageEffectPasses, 1);
    const glm::ivec4 centre = night.Centre();
    EXPECT_GT(centre.g, 120);
    EXPECT_GT(centre.g, centre.r + 60);
    EXPECT_GT(centre.g, centre.b + 60);
    // The lens darkens the corners.
    EXPECT_LT(glm::ivec3(night.At(1, 1)).g, 10);

    effect.SetEnabled(false);
    EXPECT_EQ(Draw().pixels, plain.pixels);

    // The drone-camera look changes the picture a little, not its content.
    effect.SetEnabled(true);
    effect.material = nullptr;
    camera.gameObject().AddComponent<DroneCameraEffect>();
    const Image drone = Draw();
    EXPECT_NE(drone.pixels, plain.pixels);
    EXPECT_GT(drone.Centre().r, 80);
    EXPECT_LT(drone.Centre().b, 80);
    // Quality levels without cosmetic effects leave it out.
    runtime().platform().quality().SetLevel(QualitySettings::kLow);
    Draw();
    EXPECT_EQ(renderer().stats().imageEffectPasses, 0);
}

// Drawn with the view itself, the drone camera's look must give every kind of pixel what its own pass over
// the finished picture gives: lit faces, colours past white, the background, alpha-blended and added light,
// and light added past white (saturated first, then given the look). An identity effect ahead of it makes the
// same frame take the pass.
TEST_F(RendererTest, TheDroneLookDrawnWithTheViewGivesWhatItsPassGives) {
    Camera& camera = BuildScene();
    MeshRenderer& glowing = AddBlock({-6.0f, 0.0f, 0.0f}, glm::vec4(0.3f, 0.9f, 0.6f, 1.0f));
    glowing.material->SetColor("_EmissionColor", glm::vec4(0.6f, 0.5f, 0.1f, 1.0f));
    AddBlock({6.0f, 0.0f, 3.0f}, glm::vec4(1.0f));
    auto addParticles = [&](glm::vec3 at, std::shared_ptr<Material> material, glm::vec4 color, int count) {
        GameObject& object = runtime().CreateObject("Particles");
        object.transform().SetPosition(at);
        ParticleSystem& particles = object.AddComponent<ParticleSystem>();
        particles.startSpeed = {0.0f, 0.0f};
        particles.startSize = {2.5f, 2.5f};
        particles.startColor = color;
        particles.shape = ParticleShape::Point;
        particles.rateOverTime = 0.0f;
        particles.startLifetime = {5.0f, 5.0f};
        particles.material = std::move(material);
        particles.Emit(count);
    };
    const auto smoke = std::make_shared<Material>(Shader::Find("Transparent"));
    addParticles({6.0f, 1.0f, -3.0f}, smoke, glm::vec4(0.9f, 0.8f, 0.2f, 0.7f), 2);
    addParticles({0.0f, 1.0f, 0.0f}, nullptr, glm::vec4(0.1f, 0.3f, 0.2f, 1.0f), 1);
    addParticles({6.0f, 1.0f, 3.0f}, nullptr, glm::vec4(1.0f, 0.9f, 0.2f, 1.0f), 6);
    TestEffect& identity = camera.gameObject().AddComponent<TestEffect>();
    DroneCameraEffect& look = camera.gameObject().AddComponent<DroneCameraEffect>();
    look.SetEnabled(false);
    Draw();
    // The HUD stays out of the look.
    UiBatch hud;
    UiQuad bar;
    bar.min = {100.0f, 150.0f};
    bar.max = {140.0f, 170.0f};
    bar.color = glm::vec4(1.0f, 1.0f, 0.0f, 1.0f);
    hud.AddQuad(bar);
    // The same frame again: the grain changes with time.
    auto drawAgain = [&] {
        renderer().Render(kSize, &hud);
        return renderer().ReadPixels(nullptr);
    };
    const std::vector<uint8_t> plain = drawAgain();
    look.SetEnabled(true);
    const std::vector<uint8_t> drawnWith = drawAgain();
    EXPECT_EQ(renderer().stats().imageEffectPasses, 0);
    identity.material = std::make_shared<Material>(Shader::Find("Unlit"));
    const std::vector<uint8_t> passed = drawAgain();
    EXPECT_EQ(renderer().stats().imageEffectPasses, 2);

    const Image withView{kSize, drawnWith};
    const Image withPass{kSize, passed};
    for (const glm::ivec2 pixel : {glm::ivec2(101, 151), glm::ivec2(120, 160), glm::ivec2(138, 168)})
        EXPECT_EQ(glm::ivec3(withView.At(pixel.x, pixel.y)), glm::ivec3(255, 255, 0));
    const struct {
        const char* what;
        glm::vec3 at;
    } kCases[] = {
        {"a lit face", {1.0f, 0.5f, 1.0f}},       {"a face past white", {-6.0f, 0.5f, 1.0f}},
        {"the background", {-6.0f, 0.0f, -4.5f}}, {"alpha-blended smoke", {6.0f, 1.0f, -3.0f}},
        {"added light", {0.0f, 1.0f, 0.0f}},      {"light added past white", {6.0f, 1.0f, 3.0f}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const glm::vec3 screen = camera.WorldToScreenPoint(c.at);
        for (const glm::ivec2 offset : {glm::ivec2(0, 0), glm::ivec2(0, 1), glm::ivec2(1, 2)}) {
            // Both scan line rows and a few grain values.
            const int x = static_cast<int>(screen.x) + offset.x;
            const int y = static_cast<int>(screen.y) + offset.y;
            ASSERT_TRUE(x >= 0 && x < kSize.x && y >= 0 && y < kSize.y);
            const glm::ivec3 expected(withPass.At(x, y));
            const glm::ivec3 got(withView.At(x, y));
            EXPECT_LE(glm::compMax(glm::abs(got - expected)), 1) << x << "," << y;
        }
    }
    // Light past white really was saturated: off a dark scan line the pass gives the look of white there,
    // which its tint keeps off white.
    const glm::vec3 white = camera.WorldToScreenPoint({6.0f, 1.0f, 3.0f});
    glm::ivec3 brightest(0);
    for (int row = 0; row < 3; ++row) {
        const glm::ivec3 pixel(withPass.At(static_cast<int>(white.x), static_cast<int>(white.y) + row));
        if (pixel.g > brightest.g) brightest = pixel;
    }
    EXPECT_GE(brightest.g, 245);
    EXPECT_LE(brightest.r, 245);
    // Switched off again, the look leaves nothing behind in the plain view.
    identity.material = nullptr;
    look.SetEnabled(false);
    EXPECT_EQ(drawAgain(), plain);
}

// The scene is drawn only where the lens lets it through; everywhere inside the rim it must be the scene that
// shows, not the cleared target (black amplifies to a dim green, lit white to a bright one).
TEST_F(RendererTest, NightVisionShowsTheSceneUpToItsLensRimAtAnyRadius) {
    BuildScene();
    AddBlock({0.0f, 0.0f, 0.0f}, glm::vec4(1.0f), glm::vec3(10.0f, 2.0f, 10.0f));  // over the red one
    auto material = NightVisionMaterial();
    runtime().FindObject("Camera")->AddComponent<TestEffect>().material = material;
    for (const float radius : {0.3f, 0.5f, 0.8f}) {
        SCOPED_TRACE(radius);
        material->SetFloat("_LensRadius", radius);
        const Image night = Draw();
        const float centre = static_cast<float>(night.Centre().g);
        const float at = 0.8f * radius;
        const float lens = 1.0f - glm::smoothstep(0.75f * radius, radius, at);
        for (int i = 0; i < 8; ++i) {
            const float angle = glm::radians(45.0f * static_cast<float>(i));
            const glm::ivec2 pixel(glm::floor(glm::vec2(kSize) * 0.5f +
                                              at * kSize.y * glm::vec2(std::cos(angle), std::sin(angle))));
            if (pixel.y < 0 || pixel.y >= kSize.y) continue;
            SCOPED_TRACE(i);
            EXPECT_NEAR(night.At(pixel.x, pixel.y).g, centre * lens, 0.12f * centre);
        }
    }
}

TEST_F(RendererTest, ALowerQualityDrawsTheViewSmallerAndScalesItUp) {
    BuildScene();
    runtime().platform().quality().SetLevel(QualitySettings::kLow);
    const Image image = Draw();
    const float scale = runtime().platform().quality().current().renderScale;
    EXPECT_EQ(renderer().stats().sceneSize, glm::ivec2(glm::round(glm::vec2(kSize) * scale)));
    EXPECT_EQ(image.size, kSize);
    ExpectLitRed(image.Centre());
    ExpectBackground(image.At(2, 2));
}

TEST_F(RendererTest, RenderersSharingAMeshDrawInOneCallWithTheirOwnColours) {
    BuildScene();
    block_->SetEnabled(false);
    // A 10x10 grid of small blocks, green on the left half, blue-ish white on the right.
    for (int x = 0; x < 10; ++x) {
        for (int z = 0; z < 10; ++z) {
            const glm::vec4 color = x < 5 ? glm::vec4(0.0f, 1.0f, 0.0f, 1.0f) : glm::vec4(1.0f);
            AddBlock({(static_cast<float>(x) - 4.5f) * 1.2f, 0.0f, (static_cast<float>(z) - 4.5f) * 1.2f},
                     color, glm::vec3(0.25f));
        }
    }
    const Image image = Draw();
    EXPECT_EQ(renderer().stats().drawCalls, 1);
    EXPECT_EQ(renderer().stats().instances, 100);
    // Left of the centre green, right of it white (pixel columns of the blocks next to the middle).
    const glm::ivec4 left = image.At(kSize.x / 2 - 12, kSize.y / 2 - 12);
    const glm::ivec4 right = image.At(kSize.x / 2 + 12, kSize.y / 2 - 12);
    EXPECT_GT(left.g, 150);
    EXPECT_LT(left.r, 5);
    EXPECT_GT(right.r, 150);
    EXPECT_GT(right.b, 150);
}

TEST_F(RendererTest, UnitsSeenSmallDrawWithFewerTriangles) {
    BuildScene();
    block_->SetEnabled(false);
    GameObject& tank = runtime().CreateObject("Tank");
    MeshRenderer& body = tank.AddComponent<MeshRenderer>();
    body.mesh = runtime().renderScene().FindMesh("tank");
    Camera& camera = *Camera::main(runtime());
    std::vector<int> triangles;
    // Near, further and far away (in this small view): the drawn triangles only ever go down.
    for (float height : {6.0f, 20.0f, 400.0f}) {
        camera.transform().SetPosition({0.0f, height, 0.0f});
        Draw();
        ASSERT_EQ(renderer().stats().instances, 1);
        triangles.push_back(renderer().stats().triangles);
    }
    EXPECT_EQ(triangles[0], static_cast<int>(body.mesh.data()->TriangleCount()));
    EXPECT_LT(triangles[1], triangles[0]);
    EXPECT_LT(triangles[2], triangles[1]);
}

// What a picture shows of a unit over the plain background: how many pixels, their mean colour, and which.
struct Silhouette {
    std::vector<bool> covered;
    int count = 0;
    glm::vec2 centroid{0.0f};
    glm::vec3 meanColor{0.0f};
};

Silhouette SilhouetteOf(const Image& image) {
    Silhouette silhouette;
    silhouette.covered.resize(static_cast<size_t>(image.size.x * image.size.y));
    glm::vec3 sum(0.0f);
    for (int y = 0; y < image.size.y; ++y) {
        for (int x = 0; x < image.size.x; ++x) {
            const glm::ivec3 pixel(image.At(x, y));
            if (glm::compMax(glm::abs(pixel - glm::ivec3(0, 0, 102))) <= 40) continue;
            silhouette.covered[static_cast<size_t>(y * image.size.x + x)] = true;
            ++silhouette.count;
            silhouette.centroid += glm::vec2(x, y);
            sum += glm::vec3(pixel);
        }
    }
    if (silhouette.count > 0) {
        silhouette.centroid /= static_cast<float>(silhouette.count);
        silhouette.meanColor = sum / static_cast<float>(silhouette.count);
    }
    return silhouette;
}

float Overlap(const Silhouette& a, const Silhouette& b) {
    int both = 0;
    int either = 0;
    for (size_t i = 0; i < a.covered.size(); ++i) {
        both += a.covered[i] && b.covered[i];
        either += a.covered[i] || b.covered[i];
    }
    return either == 0 ? 0.0f : static_cast<float>(both) / static_cast<float>(either);
}

TEST_F(RendererTest, AUnitSeenSmallDrawsAsAFlatPictureThatLooksLikeItsMesh) {
    BuildScene();
    block_->SetEnabled(false);
    runtime().platform().quality().SetLevel(QualitySettings::kLow);
    runtime().renderScene().settings().ambientLight = glm::vec4(0.45f, 0.45f, 0.45f, 1.0f);
    Light& sun = *runtime().FindObject("Sun")->FindComponent<Light>();
    sun.transform().SetRotation(LookRotation(glm::normalize(glm::vec3(0.4f, -1.0f, 0.3f)), kWorldForward));
    sun.intensity = 0.8f;
    GameObject& unit = runtime().CreateObject("Unit");
    MeshRenderer& body = unit.AddComponent<MeshRenderer>();
    // A textured look is one the pictures do not keep, so a plain white texture draws the same unit as
    // triangles, for comparison.
    auto textured = std::make_shared<Material>();
    textured->SetMainTexture(Texture::Create("white", glm::ivec2(1), {255, 255, 255, 255}));
    Camera& camera = *Camera::main(runtime());
    const struct {
        const char* mesh;
        float distance;
        float elevationDegrees;  // of the camera, seen from the unit
        float yawDegrees;        // of the unit
        float leastOverlap;      // the rim is a larger share of a smaller silhouette
    } cases[] = {
        {"tank", 14.0f, 90.0f, 0.0f, 0.9f},   {"tank", 14.0f, 60.0f, 35.0f, 0.8f},
        {"tank", 16.0f, 30.0f, 200.0f, 0.8f}, {"jeep", 9.0f, 70.0f, 300.0f, 0.85f},
        {"soldier", 6.0f, 90.0f, 0.0f, 0.6f}, {"soldier", 6.0f, 50.0f, 120.0f, 0.6f},
    };
    for (const auto& test : cases) {
        const std::string name = std::string(test.mesh) + " from " + std::to_string(test.elevationDegrees);
        body.mesh = runtime().renderScene().FindMesh(test.mesh);
        ASSERT_TRUE(body.mesh) << test.mesh;
        unit.transform().SetEulerAngles({0.0f, test.yawDegrees, 0.0f});
        const glm::vec3 center = body.mesh.bounds().Center();
        const float elevation = glm::radians(test.elevationDegrees);
        const glm::vec3 toCamera(0.0f, std::sin(elevation), -std::cos(elevation));
        camera.transform().SetPosition(center + toCamera * test.distance);
        camera.transform().SetRotation(LookRotation(
            -toCamera, test.elevationDegrees == 90.0f ? kWorldForward : glm::vec3(0.0f, 1.0f, 0.0f)));

        body.material = textured;
        const Silhouette mesh = SilhouetteOf(Draw());
        EXPECT_EQ(renderer().stats().impostors, 0) << name;
        body.material = nullptr;
        const Silhouette picture = SilhouetteOf(Draw());
        EXPECT_EQ(renderer().stats().impostors, 1) << name;
        EXPECT_EQ(renderer().stats().triangles, 2) << name;

        ASSERT_GT(mesh.count, 60) << name;
        EXPECT_GT(Overlap(mesh, picture), test.leastOverlap)
            << name << ": " << mesh.count << " vs " << picture.count;
        EXPECT_LT(glm::distance(mesh.centroid, picture.centroid), 4.0f) << name;
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_NEAR(picture.meanColor[channel], mesh.meanColor[channel], 12.0f)
                << name << " channel " << channel;
        }
    }
}

TEST_F(RendererTest, SmallUnitsKeepTheirTrianglesWhereAPictureWouldShowThemWrong) {
    BuildScene();
    block_->SetEnabled(false);
    GameObject& unit = runtime().CreateObject("Unit");
    MeshRenderer& body = unit.AddComponent<MeshRenderer>();
    body.mesh = runtime().renderScene().FindMesh("jeep");
    Camera::main(runtime())->transform().SetPosition({0.0f, 30.0f, 0.0f});
    const struct {
        const char* name;
        int level;
        glm::vec3 scale;
        glm::vec3 euler;
        int impostors;
    } cases[] = {
        {"small and plain at Low", QualitySettings::kLow, glm::vec3(1.0f), glm::vec3(0.0f), 1},
        {"at High", QualitySettings::kHigh, glm::vec3(1.0f), glm::vec3(0.0f), 0},
        {"mirrored", QualitySettings::kLow, {-1.0f, 1.0f, 1.0f}, glm::vec3(0.0f), 0},
        {"stretched", QualitySettings::kLow, {1.0f, 2.0f, 1.0f}, glm::vec3(0.0f), 0},
        {"seen from under its own horizon", QualitySettings::kLow, glm::vec3(1.0f), {0.0f, 0.0f, 170.0f}, 0},
        {"seen from just above it", QualitySettings::kLow, glm::vec3(1.0f), {0.0f, 0.0f, 75.0f}, 1},
    };
    for (const auto& test : cases) {
        runtime().platform().quality().SetLevel(test.level);
        unit.transform().SetLocalScale(test.scale);
        unit.transform().SetEulerAngles(test.euler);
        const Image image = Draw();
        EXPECT_EQ(renderer().stats().instances, 1) << test.name;
        EXPECT_EQ(renderer().stats().impostors, test.impostors) << test.name;
        EXPECT_GT(SilhouetteOf(image).count, 20) << test.name;
    }
}

TEST_F(RendererTest, APictureUnseenForAWhileIsDroppedAndComesBackTheSame) {
    BuildScene();
    block_->SetEnabled(false);
    runtime().platform().quality().SetLevel(QualitySettings::kLow);
    Camera::main(runtime())->transform().SetPosition({0.0f, 30.0f, 0.0f});
    auto addUnit = [&](const char* mesh, glm::vec3 position) -> GameObject& {
        GameObject& unit = runtime().CreateObject(mesh);
        unit.transform().SetPosition(position);
        unit.AddComponent<MeshRenderer>().mesh = runtime().renderScene().FindMesh(mesh);
        return unit;
    };
    GameObject& jeep = addUnit("jeep", {-4.0f, 0.0f, 0.0f});
    addUnit("tank", {4.0f, 0.0f, 0.0f});
    const Image before = Draw();
    ASSERT_EQ(renderer().stats().impostors, 2);
    EXPECT_EQ(renderer().stats().keptImpostors, 2);

    // Long enough unseen, and enough frames for the renderer to look.
    jeep.SetActive(false);
    const float step = 0.05f;
    for (int frame = 0; frame * step < 2.0f * gl::kUnwantedImpostorSeconds || frame < 600; ++frame) {
        runtime().Frame(step);
        renderer().Render(kSize);
    }
    EXPECT_EQ(renderer().stats().impostors, 1);
    EXPECT_EQ(renderer().stats().keptImpostors, 1) << "the tank stayed in view and keeps its pictures";

    jeep.SetActive(true);
    const Image after = Draw();
    EXPECT_EQ(renderer().stats().keptImpostors, 2);
    EXPECT_TRUE(after.pixels == before.pixels) << "the jeep's pictures, baked again, look as before";
}

TEST_F(RendererTest, PointLightsBrightenOnlyWhatTheyReach) {
    BuildScene();
    block_->SetEnabled(false);
    // Two 2x1x2 blocks, left and right of the centre; no other light than the fixture's.
    AddBlock({-4.0f, 0.0f, 0.0f}, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f), glm::vec3(0.5f, 1.0f, 0.5f));
    AddBlock({4.0f, 0.0f, 0.0f}, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f), glm::vec3(0.5f, 1.0f, 0.5f));
    const glm::ivec2 left(kSize.x / 2 - 66, kSize.y / 2);
    const glm::ivec2 right(kSize.x / 2 + 66, kSize.y / 2);
    const Image unlit = Draw();
    ExpectLitRed(unlit.At(left.x, left.y));
    ExpectLitRed(unlit.At(right.x, right.y));

    // Each light reaches one block, whichever place it takes among the frame's lights (they are ordered by
    // distance to the camera, and one near the camera reaches nothing).
    const struct {
        const char* name;
        std::vector<glm::vec3> lights;
        bool leftLit;
        bool rightLit;
    } cases[] = {
        {"one over the left", {{-4.0f, 2.5f, 0.0f}}, true, false},
        {"one over the right, behind one that reaches nothing",
         {{0.0f, 6.0f, 0.0f}, {4.0f, 2.5f, 0.0f}},
         false,
         true},
        {"one over each", {{-4.0f, 2.5f, 0.0f}, {0.0f, 6.0f, 0.0f}, {4.0f, 2.5f, 0.0f}}, true, true},
    };
    for (const auto& test : cases) {
        std::vector<GameObject*> made;
        for (const glm::vec3& at : test.lights) {
            GameObject& flash = runtime().CreateObject("Flash");
            flash.transform().SetPosition(at);
            Light& point = flash.AddComponent<Light>();
            point.type = LightType::Point;
            point.intensity = 2.0f;
            point.range = 5.0f;
            made.push_back(&flash);
        }
        const Image image = Draw();
        for (const auto& [at, lit] : {std::pair(left, test.leftLit), std::pair(right, test.rightLit)}) {
            const glm::ivec4 pixel = image.At(at.x, at.y);
            if (lit) {
                EXPECT_GT(pixel.r, unlit.At(at.x, at.y).r + 40) << test.name;
            } else {
                EXPECT_EQ(pixel, unlit.At(at.x, at.y)) << test.name;
            }
        }
        for (GameObject* object : made)
            runtime().Destroy(*object);
        runtime().Frame(1.0f / 60.0f);
    }
}

TEST_F(RendererTest, TheGroundDrawsOnlyThePartInViewAndLeavesNoHoles) {
    BuildScene();
    block_->SetEnabled(false);
    GameObject& ground = runtime().CreateObject("Ground");
    MeshRenderer& plane = ground.AddComponent<MeshRenderer>();
    plane.mesh = Mesh::Create("ground", BuildPlaneMesh({120.0f, 120.0f}, 60));
    plane.material = std::make_shared<Material>();
    plane.material->SetColor(glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    const int all = static_cast<int>(plane.mesh.data()->TriangleCount());
    Camera& camera = *Camera::main(runtime());
    // Every pixel of the view shows the ground.
    auto holes = [](const Image& image) {
        int count = 0;
        for (int y = 0; y < kSize.y; y += 4) {
            for (int x = 0; x < kSize.x; x += 4)
                count += image.At(x, y).g < 100 ? 1 : 0;
        }
        return count;
    };
    const struct {
        glm::vec3 eye;
        int mostTriangles;
    } cases[] = {
        {{0.0f, 10.0f, 0.0f}, all / 4}, {{40.0f, 10.0f, -45.0f}, all / 4}, {{0.0f, 25.0f, 0.0f}, all - 1}};
    std::vector<int> drawn;
    for (const auto& test : cases) {
        camera.transform().SetPosition(test.eye);
        const Image image = Draw();
        drawn.push_back(renderer().stats().triangles);
        EXPECT_LE(drawn.back(), test.mostTriangles) << test.eye.x << "," << test.eye.y;
        EXPECT_EQ(holes(image), 0) << test.eye.x << "," << test.eye.y;
    }
    // Seeing more of it from higher up draws more of it.
    EXPECT_GT(drawn[2], drawn[0]);
}

TEST_F(RendererTest, ParticlesAndLinesAddLightOverTheScene) {
    BuildScene();
    block_->SetEnabled(false);
    GameObject& smoke = runtime().CreateObject("Flash");
    smoke.transform().SetPosition({-2.0f, 0.0f, 0.0f});
    ParticleSystem& particles = smoke.AddComponent<ParticleSystem>();
    particles.startSpeed = {0.0f, 0.0f};
    particles.startSize = {3.0f, 3.0f};
    particles.shape = ParticleShape::Point;
    particles.rateOverTime = 0.0f;
    particles.startLifetime = {5.0f, 5.0f};
    particles.Emit(5);

    GameObject& beam = runtime().CreateObject("Tracer");
    LineRenderer& line = beam.AddComponent<LineRenderer>();
    line.positions = {{2.0f, 0.0f, -4.0f}, {2.0f, 0.0f, 4.0f}};
    line.SetWidth(0.5f, 0.5f);

    const Image image = Draw();
    EXPECT_EQ(renderer().stats().particles, 5);
    // Left of centre the particles' soft dots brighten the blue background; on the right the white line.
    const glm::ivec4 glow = image.At(kSize.x / 2 - 31, kSize.y / 2);
    EXPECT_GT(glow.r, 100);
    EXPECT_GT(glow.b, 102);
    const glm::ivec4 tracer = image.At(kSize.x / 2 + 31, kSize.y / 2);
    EXPECT_GT(tracer.r, 200);
    ExpectBackground(image.At(kSize.x / 2, kSize.y / 4));
}

TEST_F(RendererTest, TheUiDrawsOverTheViewWithFillsAndText) {
    BuildScene();
    block_->SetEnabled(false);
    UiBatch ui;
    UiQuad bar;
    bar.min = {20.0f, 20.0f};
    bar.max = {120.0f, 40.0f};
    bar.color = glm::vec4(1.0f, 1.0f, 0.0f, 1.0f);
    bar.fillMethod = static_cast<int>(UiFillMethod::Horizontal);
    bar.fillAmount = 0.5f;
    ui.AddQuad(bar);
    UiText label;
    label.text = "VALKORETH";
    label.pixelSize = 28.0f;
    label.min = {20.0f, 100.0f};
    label.max = {300.0f, 160.0f};
    label.alignment = static_cast<int>(UiTextAlignment::MiddleCenter);
    ui.AddText(label);
    // Clipped away entirely: draws nothing.
    UiQuad hidden = bar;
    hidden.min = {200.0f, 20.0f};
    hidden.max = {300.0f, 40.0f};
    hidden.hasClip = true;
    hidden.clip = {0.0f, 0.0f, 100.0f, 100.0f};
    ui.AddQuad(hidden);

    const Image image = Draw(&ui);
    EXPECT_EQ(renderer().stats().uiItems, 3);
    EXPECT_EQ(glm::ivec3(image.At(40, 30)), glm::ivec3(255, 255, 0));
    ExpectBackground(image.At(100, 30));  // past the half fill
    ExpectBackground(image.At(250, 30));  // clipped
    // The label's ink sits in the middle of its box, and nowhere else.
    int inkInside = 0;
    int inkOutside = 0;
    for (int y = 0; y < kSize.y; ++y) {
        for (int x = 0; x < kSize.x; ++x) {
            const bool ink = image.At(x, y).r > 128 && image.At(x, y).b > 128;
            const bool inside = x >= 20 && x < 300 && y >= 100 && y < 160;
            if (ink) ++(inside ? inkInside : inkOutside);
        }
    }
    EXPECT_GT(inkInside, 300);
    EXPECT_EQ(inkOutside, 0);
    // Centred: as much ink left of the box's middle as right of it, within a letter's width.
    int inkLeft = 0;
    for (int y = 100; y < 160; ++y) {
        for (int x = 20; x < 160; ++x)
            inkLeft += image.At(x, y).r > 128 ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<float>(inkLeft) / static_cast<float>(inkInside), 0.5f, 0.1f);
}

TEST_F(RendererTest, ADrawnTextureShowsAndGivesBackItsPixelsOnceUploaded) {
    BuildScene();
    auto draws = std::make_shared<int>(0);
    const Texture green = Texture::Drawn("green", [draws] {
        ++*draws;
        ImageData image;
        image.width = image.height = 4;
        for (int i = 0; i < 16; ++i)
            image.pixels.insert(image.pixels.end(), {0, 255, 0, 255});
        return image;
    });
    block_->material->SetColor(glm::vec4(1.0f));
    block_->material->SetMainTexture(green);
    Draw();
    const Image image = Draw();
    EXPECT_EQ(*draws, 1) << "drawn once for its upload";
    EXPECT_GT(image.Centre().g, 150);
    EXPECT_LE(image.Centre().r, 2);
    // Released: asking for the pixels again draws them again.
    ASSERT_NE(green.pixels(), nullptr);
    EXPECT_EQ(*draws, 2);
}

// A picture of greys with varied alpha, and the same picture with its blue changed so that it is no longer
// grey: the two are stored in different forms, yet the red and green drawn from either, blended over the
// background magnified and minified (through the mipmaps), must be the same to the byte.
void ExpectAGreyPictureDrawsAsItsColouredTwin(MeshRenderer& block, const std::function<Image()>& draw) {
    const auto picture = [](bool grey) {
        std::vector<uint8_t> rgba;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const auto value = static_cast<uint8_t>((x * 37 + y * 91) % 256);
                const auto blue = static_cast<uint8_t>(grey ? value : 255 - value);
                rgba.insert(rgba.end(),
                            {value, value, blue, static_cast<uint8_t>((x * 13 + y * 7 + 40) % 256)});
            }
        }
        return Texture::Create(grey ? "grey" : "coloured", {64, 64}, std::move(rgba));
    };
    block.material = std::make_shared<Material>(Shader::Find("Transparent"));
    for (const float scale : {1.0f, 0.2f}) {
        block.transform().SetLocalScale(glm::vec3(scale));
        block.material->SetMainTexture(picture(true));
        const Image grey = draw();
        block.material->SetMainTexture(picture(false));
        const Image coloured = draw();
        ASSERT_EQ(grey.pixels.size(), coloured.pixels.size());
        int differing = 0;
        std::set<int> reds;
        for (size_t i = 0; i < grey.pixels.size(); i += 4) {
            differing +=
                (grey.pixels[i] != coloured.pixels[i]) + (grey.pixels[i + 1] != coloured.pixels[i + 1]);
            reds.insert(grey.pixels[i]);
        }
        EXPECT_EQ(differing, 0) << "at scale " << scale;
        // The picture is there: its greys and alphas make many reds over the background's none.
        EXPECT_GT(reds.size(), 20u) << "at scale " << scale;
    }
}

TEST_F(RendererTest, AGreyPictureDrawsAsItsColouredTwin) {
    BuildScene();
    ExpectAGreyPictureDrawsAsItsColouredTwin(*block_, [this] { return Draw(); });
}

TEST_F(RendererTest, AScreenshotIsAPngOfTheFrame) {
    BuildScene();
    const Image image = Draw();
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("valkoreth_shot_" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(renderer().SaveScreenshot(file, &error)) << error;

    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 33u);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, bytes.begin()));
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
    auto bigEndian = [&](size_t at) {
        return (bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3];
    };
    EXPECT_EQ(bigEndian(16), kSize.x);
    EXPECT_EQ(bigEndian(20), kSize.y);

    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* decoded = stbi_load(file.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(decoded, nullptr);
    EXPECT_TRUE(std::equal(image.pixels.begin(), image.pixels.end(), decoded));
    stbi_image_free(decoded);
    std::filesystem::remove(file);

    EXPECT_FALSE(renderer().SaveScreenshot("/nonexistent-folder/shot.png", &error));
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos);
}

TEST_F(RendererTest, AFrameWithAClearMiddleCoversTheViewOnlyAroundIt) {
    BuildScene();
    const Image plain = Draw();
    // The scope at its image's size with its lens centred at (256, 256), past the view's bottom right: dark
    // outside the lens, the view untouched inside it.
    UiBatch ui;
    UiQuad scope;
    scope.sprite = "scope_mg";
    scope.min = {0.0f, 0.0f};
    scope.max = {512.0f, 512.0f};
    ui.AddQuad(scope);
    const Image framed = Draw(&ui);
    for (const glm::ivec2 inside : {glm::ivec2(kSize / 2), glm::ivec2(156, 156), glm::ivec2(250, 120)})
        EXPECT_EQ(framed.At(inside.x, inside.y), plain.At(inside.x, inside.y)) << inside.x << "," << inside.y;
    for (const glm::ivec2 outside : {glm::ivec2(2, 2), glm::ivec2(300, 5), glm::ivec2(5, 170)})
        EXPECT_LT(framed.At(outside.x, outside.y).b, 20) << outside.x << "," << outside.y;
}

TEST_F(RendererTest, ASoftwareRasterizerStartsTheGameAtLowQualityUnlessALevelWasChosen) {
    // The fixture chose High before making its renderer: that stays.
    EXPECT_EQ(runtime().platform().quality().level(), QualitySettings::kHigh);
    Runtime fresh;
    std::string error;
    auto renderer = Renderer::Create(fresh, &error);
    ASSERT_NE(renderer, nullptr) << error;
    const std::string& description = renderer->description();
    const std::string name = description.substr(description.find(" | ") + 3);
    EXPECT_EQ(fresh.platform().quality().level(), QualitySettings::DeviceDefaultLevel(name)) << name;
}

// The scene is left undrawn only where the night-vision lens is black: beyond its rim, measured on the
// screen's own shape, whatever the screen's aspect.
TEST(EffectInputRegion, HoldsTheWholeNightVisionLensAndNothingElseRestricts) {
    struct Case {
        glm::ivec2 size;
        float radius;
        bool leavesOut;  // whether any of the screen lies beyond the rim
    };
    for (const Case& c :
         {Case{{1280, 720}, 0.622f, true}, Case{{720, 1280}, 0.622f, false}, Case{{720, 1280}, 0.2f, true},
          Case{{768, 432}, 0.3f, true}, Case{{500, 500}, 0.9f, false}}) {
        SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y << " radius " << c.radius);
        Material lens(Shader::Find("NightVision"));
        lens.SetFloat("_LensRadius", c.radius);
        const glm::vec4 region = gl::EffectInputRegion(lens, c.size);
        const glm::vec2 aspect(static_cast<float>(c.size.y) / static_cast<float>(c.size.x), 1.0f);
        for (int i = 0; i < 64; ++i) {
            const float angle = glm::two_pi<float>() * static_cast<float>(i) / 64.0f;
            const glm::vec2 rim =
                0.5f + 0.999f * c.radius * glm::vec2(std::cos(angle), std::sin(angle)) * aspect;
            if (glm::any(glm::lessThan(rim, glm::vec2(0.0f))) ||
                glm::any(glm::greaterThan(rim, glm::vec2(1.0f))))
                continue;
            EXPECT_TRUE(rim.x >= region.x && rim.y >= region.y && rim.x <= region.z && rim.y <= region.w)
                << "angle " << angle;
        }
        EXPECT_EQ((region.z - region.x) * (region.w - region.y) < 0.99f, c.leavesOut);
    }
    const glm::vec4 whole(0.0f, 0.0f, 1.0f, 1.0f);
    Material shut(Shader::Find("NightVision"));
    shut.SetFloat("_LensRadius", 0.0f);
    EXPECT_EQ(gl::EffectInputRegion(shut, {1280, 720}), whole);
    EXPECT_EQ(gl::EffectInputRegion(Material(Shader::Find("DroneCamera")), {1280, 720}), whole);
}

TEST(QualityForDevice, SoftwareRasterizersStartLowAndGraphicsCardsHigh) {
    const struct {
        const char* renderer;
        int level;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", QualitySettings::kLow},
        {"softpipe", QualitySettings::kLow},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", QualitySettings::kHigh},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", QualitySettings::kHigh},
        {"", QualitySettings::kHigh},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(QualitySettings::DeviceDefaultLevel(test.renderer), test.level) << test.renderer;
        QualitySettings unset;
        unset.UseDeviceDefault(test.renderer);
        EXPECT_EQ(unset.level(), test.level) << test.renderer;
        QualitySettings chosen;
        chosen.SetLevel(QualitySettings::kMedium);
        chosen.UseDeviceDefault(test.renderer);
        EXPECT_EQ(chosen.level(), QualitySettings::kMedium) << test.renderer;
    }
}

// Frames build most programs when they first draw with them, so a source this GL rejects would only show in
// play: every program the renderer holds, in both looks, must build here.
void ExpectEveryProgramBuilds(bool gles) {
    RendererState state;
    state.gles = gles;
    for (gl::Program* program : state.Programs()) {
        std::string error;
        EXPECT_TRUE(program->Build(gles, &error)) << error;
        EXPECT_GT(program->id(), 0u);
    }
    state.Destroy();
}

TEST_F(RendererTest, EveryProgramBuildsOnThisDriver) {
    ExpectEveryProgramBuilds(false);
}

TEST_F(RendererGlesTest, EveryProgramBuildsOnThisDriver) {
    ExpectEveryProgramBuilds(true);
}

// Desktop sources in an ES context stand for sources the driver rejects.
TEST_F(RendererGlesTest, AProgramTheDriverRejectsSaysWhichOnceAndIsNotBuiltAgain) {
    gl::Program program(gl::ProgramKind::NightVision, false);
    std::string error;
    EXPECT_FALSE(program.Build(false, &error));
    EXPECT_NE(error.find("NightVision"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(program.Build(true, &error)) << "a failed program stays off for the run";
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(program.id(), 0u);
}

TEST_F(RendererGlesTest, TheSameShadersDrawInAnOpenGlEsContext) {
    EXPECT_NE(renderer().description().find("OpenGL ES"), std::string::npos) << renderer().description();
    Camera& camera = BuildScene();
    ExpectLitRed(Draw().Centre());
    TestEffect& effect = camera.gameObject().AddComponent<TestEffect>();
    effect.material = NightVisionMaterial();
    camera.gameObject().AddComponent<DroneCameraEffect>();
    const Image image = Draw();
    EXPECT_EQ(renderer().stats().imageEffectPasses, 2);
    EXPECT_GT(image.Centre().g, image.Centre().r + 60);

    // The impostor programs too: a small unit far below draws as its picture.
    block_->SetEnabled(false);
    effect.SetEnabled(false);
    runtime().platform().quality().SetLevel(QualitySettings::kLow);
    GameObject& unit = runtime().CreateObject("Unit");
    unit.AddComponent<MeshRenderer>().mesh = runtime().renderScene().FindMesh("tank");
    camera.transform().SetPosition({0.0f, 40.0f, 0.0f});
    const Image far = Draw();
    EXPECT_EQ(renderer().stats().impostors, 1);
    EXPECT_GT(far.Centre().g, far.Centre().b);
}

TEST_F(RendererGlesTest, AGreyPictureDrawsAsItsColouredTwin) {
    BuildScene();
    ExpectAGreyPictureDrawsAsItsColouredTwin(*block_, [this] { return Draw(); });
}

}  // namespace
}  // namespace engine
