// Third-party headers stay behind their adapter folders, so the rest of the code base sees only our types.
#include <gtest/gtest.h>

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

std::string RelativeToSource(const fs::path& file) {
    return file.lexically_relative(fs::path(VALKORETH_SOURCE_DIR) / "src").generic_string();
}

bool IsInFolder(const std::string& relativeFile, const std::string& folder) {
    return relativeFile.rfind(folder + "/", 0) == 0;
}

// A public header of an adapter would leak the library to every includer; only `*_internal.h` may.
bool MayInclude(const std::string& relativeFile, const AdapterRule& rule) {
    const fs::path path(relativeFile);
    if (path.extension() == ".h" && !path.stem().string().ends_with("_internal")) return false;
    for (const auto& folder : rule.adapterFolders) {
        if (IsInFolder(relativeFile, folder)) return true;
    }
    return false;
}

TEST(Layers, ThirdPartyHeadersStayInTheirAdapterFolders) {
    const std::vector<AdapterRule> rules = {
        {"SDL", std::regex(R"(#\s*include\s*[<"]SDL)"),
         {"engine/platform", "engine/input", "engine/audio", "engine/render"}},
        {"epoxy", std::regex(R"(#\s*include\s*[<"]epoxy)"), {"engine/render"}},
        {"Bullet", std::regex(R"(btBullet|#\s*include\s*[<"](LinearMath|BulletCollision|BulletDynamics)/)"),
         {"engine/physics"}},
        {"SQLite", std::regex(R"(#\s*include\s*[<"]sqlite3\.h)"), {"engine/store"}},
    };
    std::vector<std::string> violations;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(VALKORETH_SOURCE_DIR) / "src")) {
        if (!entry.is_regular_file()) continue;
        const std::string file = RelativeToSource(entry.path());
        std::ifstream in(entry.path());
        std::string line;
        for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
            for (const auto& rule : rules) {
                if (std::regex_search(line, rule.include) && !MayInclude(file, rule)) {
                    violations.push_back(file + ":" + std::to_string(lineNumber) + " includes " + rule.library);
                }
            }
        }
    }
    EXPECT_EQ(violations, std::vector<std::string>{});
}

}  // namespace
