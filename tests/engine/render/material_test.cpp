// Materials: named parameters, what data can say, and which materials draw together.
#include "engine/render/material.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/render/mesh_renderer.h"
#include "engine/render/render_scene.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

// Each test gets a new fixture, and so its own Runtime. That runtime serves both the decoder and
// the lookups by name in its render scene.
class MaterialTest : public ::testing::Test {
  protected:
    // A new context is made per call, and its error is copied out on success and on failure alike,
    // so `error` describes the latest call only.
    bool Decode(const Json& json, std::shared_ptr<Material>& out) {
        DecodeContext context(runtime);
        const bool ok = FieldCodec<std::shared_ptr<Material>>::Decode(json, out, context);
        error = context.error;
        return ok;
    }
    Runtime runtime;
    std::string error;
};

// The same four-component type has two neutral values: a missing colour reads as white, which
// leaves a product unchanged, while a missing vector reads as zero. A missing texture tests false,
// and a missing scale is 1, not 0.
TEST_F(MaterialTest, MissingParametersReadTheirNeutralValues) {
    Material material;
    EXPECT_EQ(material.shader().name(), "Standard");
    EXPECT_EQ(material.GetColor("_TintColor"), glm::vec4(1.0f));
    EXPECT_EQ(material.GetVector("_Luminance"), glm::vec4(0.0f));
    EXPECT_EQ(material.GetFloat("_LensRadius"), 0.0f);
    EXPECT_FALSE(material.GetTexture("_BlendTex"));
    EXPECT_EQ(material.GetTextureScale("_MainTex"), glm::vec2(1.0f));

    material.SetVector("_Luminance", glm::vec4(0.16f));
    material.SetFloat("_LensRadius", 0.622f);
    material.SetMainTextureOffset({0.25f, 0.5f});
    EXPECT_EQ(material.GetVector("_Luminance"), glm::vec4(0.16f));
    EXPECT_FLOAT_EQ(material.GetFloat("_LensRadius"), 0.622f);
    EXPECT_EQ(material.mainTextureOffset(), glm::vec2(0.25f, 0.5f));
    // Setting the image keeps the offset that was set before it.
    material.SetMainTexture(runtime.renderScene().FindTexture("camouflage"));
    EXPECT_EQ(material.mainTextureOffset(), glm::vec2(0.25f, 0.5f));
}

TEST_F(MaterialTest, DataGivesPresetsOrParameterObjects) {
    std::shared_ptr<Material> preset;
    ASSERT_TRUE(Decode("material:burnt", preset)) << error;
    EXPECT_EQ(preset->shader().name(), "Destroyed");

    std::shared_ptr<Material> custom;
    // The object names a preset and also a shader, and the explicit shader must win. The
    // three-number colour checks that alpha is filled in as 1.
    ASSERT_TRUE(Decode(Json::parse(R"({"preset": "zone", "shader": "shader:Additive", "_TintColor": [1, 0, 0],
        "_LensRadius": 0.5, "_MainTex": "tex:camouflage", "_MainTex_Offset": [0.5, 0], "_MainTex_Scale": [4, 4]})"),
                       custom))
        << error;
    EXPECT_EQ(custom->shader().name(), "Additive");
    EXPECT_EQ(custom->GetColor("_TintColor"), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(custom->GetFloat("_LensRadius"), 0.5f);
    EXPECT_EQ(custom->mainTexture().name(), "camouflage");
    EXPECT_EQ(custom->mainTextureOffset(), glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(custom->GetTextureScale("_MainTex"), glm::vec2(4.0f));

    // What it encodes reads back the same.
    std::shared_ptr<Material> again;
    // The key alone would not prove the round trip, because it ignores the main colour, so the
    // colour is compared separately.
    ASSERT_TRUE(Decode(FieldCodec<std::shared_ptr<Material>>::Encode(custom, runtime), again)) << error;
    EXPECT_EQ(again->BatchKey(), custom->BatchKey());
    EXPECT_EQ(again->color(), custom->color());

    // The pointer starts out holding the preset, so the null seen afterwards must have been
    // written by Decode. Null data counts as valid input and returns true.
    std::shared_ptr<Material> none = preset;
    ASSERT_TRUE(Decode(nullptr, none));
    EXPECT_EQ(none, nullptr);
}

TEST_F(MaterialTest, BadMaterialDataIsAnErrorThatSaysWhat) {
    const struct {
        const char* json;
        const char* mentions;
    } cases[] = {
        {R"("material:no_such_look")", "no_such_look"},
        {R"({"shader": "Glossy"})", "Glossy"},
        {R"({"colour": [1, 0, 0]})", "colour"},
        {R"({"_MainTex": "tex:no_such_image"})", "no_such_image"},
        {R"({"_Color": [1, 0]})", "_Color"},
        {R"({"_MainTex_Offset": [1, 2, 3]})", "_MainTex_Offset"},
        {R"(42)", "42"},
    };
    // `out` is new and null for each case, so the last check shows that a failed decode leaves no
    // half-built material behind. The message must quote the offending name or value.
    for (const auto& test : cases) {
        std::shared_ptr<Material> out;
        EXPECT_FALSE(Decode(Json::parse(test.json), out)) << test.json;
        EXPECT_NE(error.find(test.mentions), std::string::npos) << test.json << " gave: " << error;
        EXPECT_EQ(out, nullptr) << test.json;
    }
}

TEST_F(MaterialTest, OnlyTheColourMayDifferWithinOneBatch) {
    Material a;
    Material b;
    b.SetColor(glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(a.BatchKey(), b.BatchKey());
    // Only the unnamed SetColor call is free of the key. A colour set under another parameter name
    // splits the batch, as do a different shader and a texture offset below.
    b.SetColor("_EmissionColor", glm::vec4(0.5f));
    EXPECT_NE(a.BatchKey(), b.BatchKey());
    Material c;
    c.SetShader(Shader::Find("Destroyed"));
    EXPECT_NE(a.BatchKey(), c.BatchKey());
    Material d;
    d.SetMainTextureOffset({0.1f, 0.0f});
    EXPECT_NE(a.BatchKey(), d.BatchKey());
}

TEST_F(MaterialTest, OwnMaterialSplitsASharedMaterialOff) {
    auto shared = std::make_shared<Material>();
    GameObject& object = runtime.CreateObject("Tank");
    auto& first = object.AddComponent<MeshRenderer>();
    auto& second = object.AddComponent<MeshRenderer>();
    first.material = shared;
    second.material = shared;
    // Three pointers share the material here, so OwnMaterial must give `first` a copy before the
    // write. Otherwise `second` and `shared` would turn red as well.
    first.OwnMaterial().SetColor(glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_NE(first.material, shared);
    EXPECT_EQ(second.material, shared);
    EXPECT_EQ(shared->color(), glm::vec4(1.0f));
    // A renderer that already holds its material alone keeps it.
    Material* own = first.material.get();
    // `first` is now the sole owner, since `own` is a raw pointer and adds no reference, so no
    // second copy is due.
    first.OwnMaterial().SetFloat("_Glossiness", 0.2f);
    EXPECT_EQ(first.material.get(), own);
}

}  // namespace
}  // namespace engine
