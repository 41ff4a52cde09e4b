#pragma once
// Runs an automation script against a runtime: each frame, the commands whose time has come, as input events,
// presses, calls, field and static sets, loads, screenshots, dumps and the quit.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/script.h"

namespace engine {
class Runtime;
}

class ScriptRunner {
  public:
    /// Takes a screenshot to a file; returns an error text, empty when the file is written.
    using ScreenshotTaker = std::function<std::string(const std::filesystem::path& file)>;

    ScriptRunner(engine::Runtime& runtime, std::vector<ScriptCommand> commands, ScreenshotTaker screenshot);

    /// Runs the commands due by the runtime's unscaled time, in order, stopping at a quit.
    void RunDueCommands();
    /// True once a quit command has run.
    bool isQuitRequested() const { return quitRequested_; }
    /// True when a screenshot or a dump the script asked for could not be written.
    bool hasFailedWrites() const { return failedWrites_; }

  private:
    void Run(const ScriptCommand& command);
    void RunCommand(const ScriptCommand& command);
    void RunInput(const ScriptCommand& command);
    void RunButton(const ScriptCommand& command);
    void RunMember(const ScriptCommand& command);
    void RunStatic(const ScriptCommand& command);
    void RunLoad(const ScriptCommand& command);
    void RunWrite(const ScriptCommand& command);
    void Fail(const ScriptCommand& command, const std::string& message) const;

    engine::Runtime& runtime_;
    std::vector<ScriptCommand> commands_;
    ScreenshotTaker screenshot_;
    size_t next_ = 0;
    bool quitRequested_ = false;
    bool failedWrites_ = false;
};
