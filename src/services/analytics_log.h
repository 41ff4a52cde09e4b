#pragma once
// The game's stand-in for the analytics service: each event is one JSON line appended to a file in the data
// folder, and only while the player has switched analytics on in the settings (profile key "AnalyticsOn",
// off by default). Nothing is ever sent anywhere.
#include <filesystem>

#include "engine/object/ref.h"
#include "services/analytics_services.h"

namespace engine {
class GameObject;
}

class AnalyticsLog : public AnalyticsService {
  public:
    /// `host` gives the profile the toggle is read from; an empty `file` keeps no log.
    AnalyticsLog(engine::GameObject& host, std::filesystem::path file);

    /// Appends {"time": UTC time, "event": name, "parameters": {parameter: value}} when analytics is on.
    void LogEvent(std::string_view name, std::string_view parameter, double value) override;

    static constexpr const char* kFileName = "analytics.jsonl";

  private:
    bool IsOn() const;

    engine::Ref<engine::GameObject> host_;
    std::filesystem::path file_;
    bool warned_ = false;
};
