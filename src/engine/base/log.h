#pragma once
// The game's log: spdlog to stderr and, once a data directory is known, to a rotating file in it.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// Sends the log to stderr only, at `level` (trace|debug|info|warn|error). False for an unknown level name.
bool SetupConsoleLog(std::string_view level);
/// Adds `<directory>/valkoreth.log` (3 files of 5 MiB). Returns an error text, empty on success.
std::string AddLogFile(const std::filesystem::path& directory);
/// True for trace, debug, info, warn, error.
bool IsLogLevel(std::string_view level);

}  // namespace engine
