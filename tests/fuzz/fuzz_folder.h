#pragma once
// A scratch folder per fuzz process (on tmpfs where there is one), refilled from each input: the targets that
// read files read them from here and nowhere else.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

inline const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path shm("/dev/shm");
        const std::filesystem::path base =
            std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        std::filesystem::path made = base / ("valkoreth-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        return made;
    }();
    return folder;
}

/// Empties the folder and recreates `subfolders` in it.
inline void Clear(const std::vector<std::string>& subfolders) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
    for (const std::string& sub : subfolders)
        std::filesystem::create_directories(Folder() / sub, ignored);
}

inline void Write(const std::string& relative, std::string_view bytes) {
    std::ofstream(Folder() / relative, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// The input cut at each line "--8<--" into parts; missing parts are empty.
inline std::vector<std::string_view> Parts(std::string_view input, size_t count) {
    static constexpr std::string_view kCut = "\n--8<--\n";
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < count) {
        const size_t at = input.find(kCut);
        if (at == std::string_view::npos) break;
        parts.push_back(input.substr(0, at));
        input.remove_prefix(at + kCut.size());
    }
    parts.push_back(input);
    parts.resize(count);
    return parts;
}

}  // namespace fuzz
