// The house keeps its shape: includes point down the layers (app -> game -> engine), a module's private
// helpers stay in its folder, and third-party headers stay behind their adapter folders.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct AdapterRule {
    std::string library;
    std::regex include;
    std::vector<std::string> adapterFolders;  // relative to src/
};

const std::vector<AdapterRule>& AdapterRules() {
    static const std::vector<AdapterRule> rules = {
        {"SDL",
         std::regex(R"(#\s*include\s*[<"]SDL)"),
         {"engine/platform", "engine/input", "engine/audio", "engine/render"}},
        {"epoxy", std::regex(R"(#\s*include\s*[<"]epoxy)"), {"engine/render"}},
        {"Bullet",
         std::regex(R"(btBullet|#\s*include\s*[<"](LinearMath|BulletCollision|BulletDynamics)/)"),
         {"engine/physics"}},
        {"SQLite", std::regex(R"(#\s*include\s*[<"]sqlite3\.h)"), {"engine/store"}},
    };
    return rules;
}

bool IsInFolder(const std::string& relativeFile, const std::string& folder) {
    return relativeFile.rfind(folder + "/", 0) == 0;
}

std::string FolderOf(const std::string& relativeFile) {
    return fs::path(relativeFile).parent_path().generic_string();
}

std::string TopFolderOf(const std::string& relativeFile) {
    return relativeFile.substr(0, relativeFile.find('/'));
}

// A public header of an adapter would leak the library to every includer; only `*_internal.h` may.
bool MayIncludeLibrary(const std::string& relativeFile, const AdapterRule& rule) {
    const fs::path path(relativeFile);
    if (path.extension() == ".h" && !path.stem().string().ends_with("_internal")) return false;
    for (const auto& folder : rule.adapterFolders) {
        if (IsInFolder(relativeFile, folder)) return true;
    }
    return false;
}

// What is wrong, if anything, with `file` including our own header `included` (both relative to src/).
std::string OwnIncludeProblem(const std::string& file, const std::string& included) {
    const std::string from = TopFolderOf(file);
    const std::string to = TopFolderOf(included);
    if (from == "engine" && to != "engine") return "the engine includes game code";
    if (from != "app" && to == "app") return "only main's own folder may include app/";
    if (fs::path(included).stem().string().ends_with("_internal") && FolderOf(file) != FolderOf(included)) {
        return "another folder's private header";
    }
    return {};
}

// Every include of `sourceRoot` (a folder laid out as src/) that breaks a rule, as "file:line what".
std::vector<std::string> LayerViolations(const fs::path& sourceRoot) {
    static const std::regex ownInclude(R"(#\s*include\s*"([^"]+)\")");
    std::vector<std::string> violations;
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot)) {
        if (!entry.is_regular_file()) continue;
        const std::string file = entry.path().lexically_relative(sourceRoot).generic_string();
        std::ifstream in(entry.path());
        std::string line;
        for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
            const std::string where = file + ":" + std::to_string(lineNumber) + " ";
            for (const auto& rule : AdapterRules()) {
                if (std::regex_search(line, rule.include) && !MayIncludeLibrary(file, rule)) {
                    violations.push_back(where + "includes " + rule.library);
                }
            }
            std::smatch match;
            if (!std::regex_search(line, match, ownInclude)) continue;
            if (const std::string problem = OwnIncludeProblem(file, match[1].str()); !problem.empty()) {
                violations.push_back(where + match[1].str() + ": " + problem);
            }
        }
    }
    return violations;
}

TEST(Layers, TheSourceTreeKeepsEveryRule) {
    EXPECT_EQ(LayerViolations(fs::path(VALKORETH_SOURCE_DIR) / "src"), std::vector<std::string>{});
}

// The rules are only as good as their power to catch a wrong include, so each is planted once in a small
// tree.
TEST(Layers, APlantedWrongIncludeIsCaught) {
    const fs::path root = fs::temp_directory_path() / ("valkoreth-layers-" + std::to_string(::getpid()));
    fs::remove_all(root);
    struct Plant {
        std::string file;
        std::string line;
        std::string expected;  // empty: the line is allowed
    };
    const std::vector<Plant> plants = {
        {"engine/render/camera.cpp", "#include \"core/game_manager.h\"", "the engine includes game code"},
        {"engine/ui/text.h", "#include \"actors/enemy_ai.h\"", "the engine includes game code"},
        {"hud/radar.cpp", "#include \"app/game.h\"", "only main's own folder may include app/"},
        {"engine/scene/scenes.cpp", "#include \"app/script.h\"", "the engine includes game code"},
        {"engine/ui/image.cpp", "#include \"engine/render/renderer_internal.h\"",
         "another folder's private header"},
        {"player/drone.cpp", "#include <SDL.h>", "includes SDL"},
        {"engine/store/store.h", "#include <sqlite3.h>", "includes SQLite"},
        {"engine/render/renderer.cpp", "#include \"engine/render/renderer_internal.h\"", ""},
        {"hud/radar.cpp", "#include \"actors/enemy_ai.h\"", ""},
        {"app/game.cpp", "#include \"core/game_manager.h\"", ""},
        {"engine/render/gl.cpp", "#include <epoxy/gl.h>", ""},
    };
    for (const Plant& plant : plants) {
        fs::remove_all(root);
        fs::create_directories((root / plant.file).parent_path());
        std::ofstream(root / plant.file) << "// planted\n" << plant.line << "\n";
        const std::vector<std::string> found = LayerViolations(root);
        if (plant.expected.empty()) {
            EXPECT_TRUE(found.empty()) << plant.file << ": " << plant.line;
        } else {
            ASSERT_EQ(found.size(), 1u) << plant.file << ": " << plant.line;
            EXPECT_NE(found[0].find(plant.file + ":2 "), std::string::npos) << found[0];
            EXPECT_NE(found[0].find(plant.expected), std::string::npos) << found[0];
        }
    }
    fs::remove_all(root);
}

}  // namespace
