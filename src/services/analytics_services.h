#pragma once
// What the game asks of its outside analytics and push-message service. A real service plugs in behind these
// classes (OutsideServices); the game's stand-ins keep events in a local file and receive no messages.
#include <functional>
#include <string>
#include <string_view>

/// Sends named events with one floating-point parameter.
class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;
    virtual void LogEvent(std::string_view name, std::string_view parameter, double value) = 0;
};

/// The state of the service's support components on the device, as its dependency check reports it.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailableUpdating,
    UnavailableOther
};

/// The text a log line uses for a dependency status.
std::string_view DependencyStatusName(DependencyStatus status);

struct PushToken {
    std::string token;
};

struct PushMessage {
    /// Who sent it, as the service names senders.
    std::string from;
    std::string body;
};

/// Device registration for push messages and the messages that arrive.
class PushMessageService {
  public:
    using TokenHandler = std::function<void(std::string_view sender, const PushToken&)>;
    using MessageHandler = std::function<void(std::string_view sender, const PushMessage&)>;
    virtual ~PushMessageService() = default;

    virtual void OnTokenReceived(TokenHandler handler) = 0;
    virtual void OnMessageReceived(MessageHandler handler) = 0;
    /// Checks (and repairs) the service's support components; `done` hears the status, on any thread.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
};
