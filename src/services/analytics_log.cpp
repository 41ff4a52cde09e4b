/*
 * Appends each event to a file as one JSON object per line. The setting is read from the profile
 * at every call, so a change applies from the next event on.
 */
#include "services/analytics_log.h"

#include <chrono>
#include <fstream>

#include <fmt/chrono.h>
#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"

AnalyticsLog::AnalyticsLog(engine::GameObject& host, std::filesystem::path file)
    : host_(&host), file_(std::move(file)) {}

bool AnalyticsLog::IsOn() const {
    const engine::GameObject* host = host_.get();
    // A host that is gone reads as off, as does any stored value but 1.
    return host && ProfileStore(host->runtime().store()).GetInt(profile_keys::kAnalyticsOn) == 1;
}

void AnalyticsLog::LogEvent(std::string_view name, std::string_view parameter, double value) {
    if (file_.empty() || !IsOn()) return;
    const auto now = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
    const nlohmann::json line = {{"time", fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", now)},
                                 {"event", name},
                                 {"parameters", {{std::string(parameter), value}}}};
    std::ofstream out(file_, std::ios::app);
    out << line.dump() << '\n';
    // A file that cannot be opened fails the stream, which turns the write above into a no-op;
    // warned_ keeps this to one log line per object.
    if (!out && !warned_) {
        warned_ = true;
        spdlog::warn("analytics events cannot be written to {}; they are dropped", file_.string());
    }
}
