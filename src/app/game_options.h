#pragma once
// The command line of the one program: play, demos, tests and benchmarks all run the same binary.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct GameOptions {
    bool headless = false;
    float fixedDt = 1.0f / 60.0f;
    std::optional<std::string> scene;
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::optional<std::filesystem::path> profile;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assets;
    std::optional<std::filesystem::path> script;
    bool autoplay = false;
    std::optional<std::filesystem::path> dumpState;
    std::optional<std::filesystem::path> screenshot;
    std::optional<uint64_t> seed;
    int width = 1280;
    int height = 720;
    /// --width or --height was given: it wins over the window size kept in the profile.
    bool sizeGiven = false;
    std::string logLevel = "info";
};

struct ParsedCommandLine {
    GameOptions options;
    /// Set when the program should stop at once: the exit status (0 for --help), and what to print.
    std::optional<int> exitStatus;
    std::string message;
};

/// Parses argv; a bad option gives exit status 2 and one line saying what is wrong.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);
