#pragma once
// Automation scripts: timed input and calls, one command per line ("at T tap X Y"). Times are unscaled
// seconds since the program started.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

struct ScriptCommand {
    enum class Kind {
        Tap,
        Touch,
        Mouse,
        Key,
        Press,
        Hold,
        Release,
        Call,
        Set,
        Static,
        Load,
        Screenshot,
        Dump,
        Quit
    };
    double time = 0.0;
    int line = 0;
    Kind kind = Kind::Quit;
    std::string action;  // down|up|move for touch, mouse and key
    int id = 0;          // finger id or mouse button
    glm::vec2 position{0.0f};
    std::string path;    // object path, scene, file or key name
    std::string member;  // CLASS.METHOD or CLASS.FIELD
    std::string value;   // the argument or value, as written (JSON or a bare word)
    bool hasValue = false;
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;  // in time order, ties in line order
    std::string error;                    // "line N: ..." when the script does not parse
};

/// Parses a whole script; the first bad line is the error.
ScriptParseResult ParseScript(std::string_view text);
