// Scenes and templates from data: references, template instances, errors that leave the current scene
// untouched, background loads and what survives a load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/reflect/registry.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/scenes.h"

namespace {

namespace fs = std::filesystem;
using engine::Behaviour;
using engine::GameObject;
using engine::Ref;
using engine::Runtime;

// Gives the scene files one component class to name, with a field for each kind of value they set:
// an integer, a float, an object reference, a component reference and a template reference. The
// awoken flag is not registered with the runtime, so data cannot set it, and a true value means
// Awake really ran.
class Marker : public Behaviour {
  public:
    void Awake() override { awoken = true; }
    int health = 100;
    float speed = 1.0f;
    Ref<GameObject> target;
    Ref<Marker> buddy;
    // Written in data as a name such as "@bullet". The marker only points at the template and must
    // not delete it.
    const engine::Template* spawn = nullptr;
    bool awoken = false;
};

class Scratch {
  public:
    // The process id keeps test processes running at the same time apart, and the counter keeps
    // apart the folders made within one process.
    Scratch()
        : root_(fs::temp_directory_path() /
                ("valkoreth-scenes-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++))) {
        // An ofstream does not create missing folders, so both must exist before the first Write.
        fs::create_directories(root_ / "scenes");
        fs::create_directories(root_ / "templates");
    }
    ~Scratch() { fs::remove_all(root_); }
    // Replaces a file that already exists, which lets a test swap in new content for broken.json.
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // loader opens the file.
    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(root_ / relative) << text;
    }
    const fs::path& root() const { return root_; }

  private:
    static inline int counter_ = 0;
    fs::path root_;
};

class ScenesTest : public ::testing::Test {
  protected:
    // The order matters: the files come first, then a runtime rooted at their folder, then the
    // class registration, then the catalogue. Google Test builds a new fixture for each test, so
    // no test sees another's files or objects.
    ScenesTest() {
        // The catalogue loads without error although broken.json does not exist yet; the tests
        // that use the "Broken" scene write that file themselves.
        scratch.Write("scenes/catalogue.json", R"({"scenes": [
            {"index": 0, "name": "First", "file": "first.json"},
            {"index": 1, "name": "Second", "file": "second.json"},
            {"index": 2, "name": "Broken", "file": "broken.json"}]})");
        scratch.Write("templates/soldier.json", R"({"name": "Soldier", "tag": "Human",
            "components": [{"class": "Marker", "fields": {"health": 50, "target": "/Soldier/Gun", "spawn": "@bullet"}}],
            "children": [{"name": "Gun", "position": [0, 1, 0], "components": [{"class": "Marker"}]}]})");
        scratch.Write("templates/bullet.json",
                      R"({"name": "Bullet", "tag": "Bullet", "components": [{"class": "Marker"}]})");
        // GameManager refers to /Squad/Alpha, which stands later in the list, so references can
        // only be resolved once the later objects are known. The same path fills an object
        // reference and a Marker reference. In the overrides, "Marker" means the component on the
        // instance's root and "Gun:Marker" the one on its child.
        scratch.Write("scenes/first.json", R"([
            {"name": "GameManager", "components": [{"class": "Marker", "fields": {"target": "/Squad/Alpha", "buddy": "/Squad/Alpha"}}]},
            {"name": "Squad", "children": [
                {"template": "@soldier", "name": "Alpha", "position": [5, 0, 0],
                 "fields": {"Marker": {"speed": 2.5}, "Gun:Marker": {"health": 7}},
                 "children": [{"name": "Radio"}]}]},
            {"name": "Hidden", "active": false, "components": [{"class": "Marker", "enabled": false}]}])");
        scratch.Write("scenes/second.json", R"([{"name": "Other", "components": [{"class": "Marker"}]}])");
        runtime = std::make_unique<Runtime>(engine::RuntimeOptions{1, scratch.root()});
        // These strings are the names the JSON must use. A field missing here, such as "hp", is an
        // unknown field to the reader.
        runtime->registry()
            .Class<Marker>("Marker")
            .Field("health", &Marker::health)
            .Field("speed", &Marker::speed)
            .Field("target", &Marker::target)
            .Field("buddy", &Marker::buddy)
            .Field("spawn", &Marker::spawn);
        EXPECT_EQ(runtime->scenes().LoadCatalogue(), "");
    }
    engine::Scenes& scenes() { return runtime->scenes(); }
    // The name must be in the catalogue, because the result of FindScene is dereferenced at once.
    // The scene file is read afresh on each call, so rewriting it between calls changes the
    // outcome.
    bool Load(const std::string& name, engine::LoadError& error) {
        return scenes().LoadScene(*scenes().FindScene(name), error, true);
    }
    Scratch scratch;
    // Declared after scratch so that it is destroyed first, while its data folder still exists.
    std::unique_ptr<Runtime> runtime;
};

TEST_F(ScenesTest, ASceneLoadsWithReferencesTemplatesAndOverrides) {
    engine::LoadError error;
    ASSERT_TRUE(Load("First", error)) << error.ToString();
    EXPECT_EQ(scenes().activeScene().index, 0);
    GameObject* manager = runtime->FindObject("GameManager");
    GameObject* alpha = runtime->world().FindByPath("/Squad/Alpha");
    ASSERT_TRUE(manager && alpha);
    auto* managerMarker = manager->FindComponent<Marker>();
    auto* alphaMarker = alpha->FindComponent<Marker>();
    // Awake has already run when the load returns; no frame is needed in between.
    EXPECT_TRUE(managerMarker->awoken);
    EXPECT_EQ(managerMarker->target.get(), alpha);
    EXPECT_EQ(managerMarker->buddy.get(), alphaMarker);
    // Template values, then the scene's overrides; the template's own absolute path starts at its root.
    EXPECT_EQ(alpha->tag(), "Human");
    // The class default is 100 and the template says 50. The scene overrides only speed, so 50
    // must survive.
    EXPECT_EQ(alphaMarker->health, 50);
    EXPECT_FLOAT_EQ(alphaMarker->speed, 2.5f);
    // The template wrote "/Soldier/Gun", but this instance is called Alpha and sits under Squad,
    // so the path has to land on its own Gun.
    EXPECT_EQ(alphaMarker->target.get(), runtime->world().FindByPath("/Squad/Alpha/Gun"));
    EXPECT_EQ(runtime->world().FindByPath("/Squad/Alpha/Gun")->FindComponent<Marker>()->health, 7);
    ASSERT_NE(alphaMarker->spawn, nullptr);
    // A template goes by its file's name, "bullet", not by the name of its root object, "Bullet".
    EXPECT_EQ(alphaMarker->spawn->name, "bullet");
    // Children listed beside a template are added to the template's own, so Alpha has both Gun and
    // Radio.
    EXPECT_EQ(runtime->world().FindByPath("/Squad/Alpha/Radio")->transform().parent(), &alpha->transform());
    EXPECT_FLOAT_EQ(alpha->transform().position().x, 5.0f);
    EXPECT_FLOAT_EQ(runtime->world().FindByPath("/Squad/Alpha/Gun")->transform().position().y, 1.0f);
    GameObject* hidden = runtime->world().FindByPath("/Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_FALSE(hidden->FindComponent<Marker>()->enabled());
    EXPECT_FALSE(hidden->FindComponent<Marker>()->awoken);
}

TEST_F(ScenesTest, InstantiateCopiesATemplateAndRunsItsCreationHooks) {
    engine::LoadError error;
    ASSERT_TRUE(Load("Second", error));
    const engine::Template* bullet = scenes().FindTemplate("bullet", error);
    ASSERT_NE(bullet, nullptr);
    // glm::quat takes w first, so this is the identity rotation.
    GameObject* first = scenes().Instantiate(*bullet, {1, 2, 3}, glm::quat(1, 0, 0, 0));
    GameObject* second = scenes().Instantiate(*bullet);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->FindComponent<Marker>()->awoken);
    EXPECT_EQ(first->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(first->tag(), "Bullet");
}

TEST_F(ScenesTest, ABrokenFileNamesWhereAndLeavesTheCurrentSceneAlone) {
    struct Case {
        const char* what;
        std::string scene;
        const char* mentions;
    };
    // The numbers sit just past each limit: 70 brackets against 64 levels, 4294967304 is 2^32 + 8
    // and fits 64 bits but not an int, 18446744073709551615 is 2^64 - 1 and does not fit a signed
    // 64-bit integer, and 1e39 is beyond the largest float, about 3.4e38.
    const Case cases[] = {
        {"unknown class", R"([{"name": "A", "components": [{"class": "Nope"}]}])", "/A: Nope: unknown class"},
        {"unknown field", R"([{"name": "A", "components": [{"class": "Marker", "fields": {"hp": 1}}]}])",
         "/A: Marker.hp: unknown field"},
        {"wrong type",
         R"([{"name": "A", "components": [{"class": "Marker", "fields": {"health": "lots"}}]}])",
         "/A: Marker.health: expected an integer"},
        {"dangling reference",
         R"([{"name": "A", "children": [{"name": "B", "components": [{"class": "Marker", "fields": {"target": "../C"}}]}]}])",
         "/A/B: Marker.target: no object at path '../C'"},
        {"unknown key", R"([{"name": "A", "positon": [0, 0, 0]}])", "/A: positon: unknown key"},
        {"missing template", R"([{"template": "@tank"}])", "no template '@tank'"},
        {"override of a missing child",
         R"([{"template": "@soldier", "fields": {"Barrel:Marker": {"health": 1}}}])",
         "Barrel:Marker: no such child"},
        {"not a list", R"({"name": "A"})", "a scene is a list of objects"},
        {"bad JSON", R"([{"name": "A",]])", "not valid JSON"},
        {"a number beyond any type", R"([{"name": "A", "position": [1E1111, 0, 0]}])", "not valid JSON"},
        {"too deep", std::string(70, '[') + std::string(70, ']'), "deeper than 64 levels"},
        // Numbers past the field's type were cut down silently: 4294967304 loaded as 8.
        {"a layer past 31", R"([{"name": "A", "layer": 4294967304}])", "/A: layer: expected a layer number"},
        {"an int past int",
         R"([{"name": "A", "components": [{"class": "Marker", "fields": {"health": 4294967304}}]}])",
         "/A: Marker.health: expected a whole number from -2147483648 to 2147483647"},
        {"an int past int64",
         R"([{"name": "A", "components": [{"class": "Marker", "fields": {"health": 18446744073709551615}}]}])",
         "Marker.health: expected a whole number"},
        {"a float past float",
         R"([{"name": "A", "components": [{"class": "Marker", "fields": {"speed": 1e39}}]}])",
         "/A: Marker.speed: the number 1e+39 is too large"},
    };
    engine::LoadError error;
    ASSERT_TRUE(Load("Second", error));
    // The reference turns false once its object is destroyed, so it shows whether a failed load
    // tore down the old scene. The object count also catches half-built objects left behind.
    Ref<GameObject> other(runtime->FindObject("Other"));
    const size_t objectsBefore = runtime->world().objectCount();
    for (const Case& c : cases) {
        scratch.Write("scenes/broken.json", c.scene);
        engine::LoadError failure;
        EXPECT_FALSE(Load("Broken", failure)) << c.what;
        const std::string text = failure.ToString();
        EXPECT_NE(text.find("broken.json"), std::string::npos) << c.what << ": " << text;
        EXPECT_NE(text.find(c.mentions), std::string::npos) << c.what << ": " << text;
        // A switch or destruction put off until the end of a frame would only show after this.
        runtime->Frame(0.02f);
        EXPECT_TRUE(other) << c.what;
        EXPECT_EQ(runtime->world().objectCount(), objectsBefore) << c.what;
        EXPECT_EQ(scenes().activeScene().name, "Second") << c.what;
    }
}

// Each template nests its objects within the file's limit, but a chain of them would recurse past the stack.
TEST_F(ScenesTest, TheNestingLimitHoldsAcrossAChainOfTemplates) {
    // Chained together the files would nest 500 * 30 = 15000 levels. With Top at level 1, deep0
    // fills levels 2 to 31 and deep1 32 to 61, so level 65 falls inside deep2, the last name in
    // the expected message.
    constexpr int kFiles = 500;
    constexpr int kLevelsPerFile = 30;
    for (int file = 0; file < kFiles; ++file) {
        std::string inner = file + 1 < kFiles ? R"({"template": "@deep)" + std::to_string(file + 1) + R"("})"
                                              : R"({"name": "Bottom"})";
        // Wraps from the inside out: L29 goes directly around the next file's reference and L1
        // ends up outermost. The file's root object makes the thirtieth level.
        for (int level = kLevelsPerFile - 1; level > 0; --level) {
            inner = R"({"name": "L)" + std::to_string(level) + R"(", "children": [)" + inner + "]}";
        }
        scratch.Write("templates/deep" + std::to_string(file) + ".json",
                      R"({"name": "Deep)" + std::to_string(file) + R"(", "children": [)" + inner + "]}");
    }
    scratch.Write("scenes/broken.json", R"([{"name": "Top", "children": [{"template": "@deep0"}]}])");
    engine::LoadError error;
    EXPECT_FALSE(Load("Broken", error));
    EXPECT_NE(error.message.find("objects nest deeper than 64 levels (through @deep0 > @deep1 > @deep2)"),
              std::string::npos)
        << error.ToString();

    // A template that fits where it was first read is still refused where it would go too deep.
    engine::LoadError shallow;
    // On its own deep499 has 30 levels plus Bottom, 31 in all. Under the 20 levels of mid that
    // makes 51, still allowed; 20 more in the scene make 71, and the limit is crossed inside
    // deep499.
    ASSERT_NE(scenes().FindTemplate("deep499", shallow), nullptr) << shallow.ToString();
    std::string mid = R"({"template": "@deep499"})";
    for (int level = 0; level < 20; ++level)
        mid = R"({"name": "M", "children": [)" + mid + "]}";
    scratch.Write("templates/mid.json", mid);
    std::string scene = R"({"template": "@mid"})";
    for (int level = 0; level < 20; ++level)
        scene = R"({"name": "W", "children": [)" + scene + "]}";
    scratch.Write("scenes/broken.json", "[" + scene + "]");
    EXPECT_FALSE(Load("Broken", error));
    EXPECT_NE(error.ToString().find("template: objects nest deeper than 64 levels (through @mid > @deep499)"),
              std::string::npos)
        << error.ToString();
}

// Seven files of ten instances each would make ten million objects; the budget stops the read early.
TEST_F(ScenesTest, ASceneThatWouldMakeTooManyObjectsIsALoadErrorNamingTheChain) {
    scratch.Write("templates/fan0.json", R"({"name": "Leaf"})");
    // Each level holds one object plus ten copies of the level below: fan1 makes 11, fan2 111,
    // fan5 111111 and fan6 1111111. One fan5 fits the budget of 200000, so the count runs out
    // while fan6 is reading a further one.
    for (int level = 1; level <= 6; ++level) {
        std::string children;
        for (int i = 0; i < 10; ++i) {
            children +=
                std::string(i ? "," : "") + R"({"template": "@fan)" + std::to_string(level - 1) + R"("})";
        }
        scratch.Write("templates/fan" + std::to_string(level) + ".json",
                      R"({"name": "Fan", "children": [)" + children + "]}");
    }
    scratch.Write("scenes/broken.json", R"([{"template": "@fan6"}])");
    engine::LoadError error;
    EXPECT_FALSE(Load("Broken", error));
    EXPECT_NE(error.ToString().find("would make more than 200000 objects (through @fan6 > @fan5)"),
              std::string::npos)
        << error.ToString();
    // No scene has loaded in this test, and the failed load must leave the index at -1.
    EXPECT_EQ(scenes().activeScene().index, -1);
}

TEST_F(ScenesTest, OversizedFilesAreRefusedBeforeParsing) {
    std::string error;
    // Blank text is not valid JSON either, so the message is checked to show that the size was the
    // reason.
    EXPECT_FALSE(engine::ParseDataText(std::string(engine::kMaxDataFileBytes + 1, ' '), error));
    EXPECT_NE(error.find("8 MiB"), std::string::npos);
}

TEST_F(ScenesTest, ABackgroundLoadAdvancesOverFramesAndSwitchesAtTheEndOfAFrame) {
    // Enough objects to spread the load over several frames; the test needs at least three
    // progress readings.
    std::string many = "[";
    for (int i = 0; i < 1000; ++i)
        many += std::string(i ? "," : "") + R"({"name": "N)" + std::to_string(i) + R"("})";
    scratch.Write("scenes/broken.json", many + "]");
    engine::LoadError error;
    ASSERT_TRUE(Load("First", error)) << error.ToString();
    Ref<GameObject> oldObject(runtime->FindObject("GameManager"));
    GameObject& kept = runtime->CreateObject("Kept");
    runtime->world().KeepAcrossLoads(kept);
    Ref<GameObject> keptRef(&kept);

    auto operation = scenes().LoadSceneAsync(*scenes().FindScene("Broken"));
    std::vector<float> progress;
    // The cap of 20 frames turns a load that never finishes into a failure instead of a hang.
    for (int frame = 0; frame < 20 && !operation->isDone(); ++frame) {
        runtime->Frame(0.02f);
        progress.push_back(operation->progress());
        if (!operation->isDone()) {
            EXPECT_TRUE(oldObject) << "switched before the load finished";
        }
    }
    ASSERT_TRUE(operation->isDone());
    EXPECT_FALSE(operation->failed()) << operation->error();
    EXPECT_GE(progress.size(), 3u);
    // Equal neighbours pass: progress may stand still for a frame but must not go back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_FALSE(oldObject);
    EXPECT_TRUE(keptRef);
    EXPECT_EQ(scenes().activeScene().name, "Broken");
    EXPECT_NE(runtime->FindObject("N999"), nullptr);
    // The clock restarts at the switch, which came at the end of the last frame run, so no time
    // has been added since.
    EXPECT_NEAR(runtime->clock().timeSinceLevelLoad(), 0.0f, 1e-6f);
}

TEST_F(ScenesTest, TheCatalogueRefusesScenesOutsideItsFolderAndDuplicates) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"scenes": [{"index": 0, "name": "A", "file": "../../etc/passwd"}]})",
         "inside the scenes folder"},
        {R"({"scenes": [{"index": 0, "name": "A", "file": "a.json"}, {"index": 0, "name": "B", "file": "b.json"}]})",
         "listed twice"},
        {R"({"scenes": [{"index": 0, "name": "A"}]})", "exactly index, name and file"},
        // 4294967299 was cut to 3 and reported as a duplicate of scene 3.
        {R"({"scenes": [{"index": 3, "name": "A", "file": "a.json"}, {"index": 4294967299, "name": "B", "file": "b.json"}]})",
         "a build index is a whole number from 0 to 2147483647"},
        {R"({"scenes": [{"index": -1, "name": "A", "file": "a.json"}]})", "a build index is a whole number"},
    };
    for (const auto& [catalogue, mentions] : cases) {
        scratch.Write("scenes/catalogue.json", catalogue);
        const std::string error = scenes().LoadCatalogue();
        // A catalogue that was accepted returns an empty string, which contains none of these
        // phrases, so it fails here too.
        EXPECT_NE(error.find(mentions), std::string::npos) << error;
    }
    // After five refusals the fixture's catalogue still answers, although the refused ones gave
    // index 0 to a scene called "A". The text may be a build index or a name.
    EXPECT_EQ(scenes().FindSceneByText("1")->name, "Second");
    EXPECT_EQ(scenes().FindSceneByText("First")->index, 0);
}

}  // namespace
