/*
 * Sets up spdlog's default logger. SetupConsoleLog builds a new logger around a stderr sink and
 * installs it as the default; AddLogFile then appends a file sink to whichever logger is the
 * default at that moment. The order matters: a later SetupConsoleLog installs a logger that has no
 * file sink.
 */
#include "engine/base/log.h"

#include <memory>

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

constexpr size_t kLogFileBytes = 5 * 1024 * 1024;
constexpr size_t kLogFiles = 3;

}  // namespace

bool IsLogLevel(std::string_view level) {
    return level == "trace" || level == "debug" || level == "info" || level == "warn" || level == "error";
}

bool SetupConsoleLog(std::string_view level) {
    // spdlog's from_str turns a name it does not know into "off", which would silence the log, so
    // such names are turned away here.
    if (!IsLogLevel(level)) return false;
    auto logger = std::make_shared<spdlog::logger>("valkoreth",
                                                   std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    logger->set_level(spdlog::level::from_str(std::string(level)));
    logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
    spdlog::set_default_logger(logger);
    return true;
}

std::string AddLogFile(const std::filesystem::path& directory) {
    try {
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
            (directory / "valkoreth.log").string(), kLogFileBytes, kLogFiles);
        // Set on this sink alone: file lines carry the date, while the stderr sink keeps its
        // shorter pattern.
        sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        spdlog::default_logger()->sinks().push_back(sink);
        spdlog::default_logger()->flush_on(spdlog::level::warn);
        return {};
    } catch (const spdlog::spdlog_ex& error) {
        return error.what();
    }
}

}  // namespace engine
