#pragma once
// Where reading or building a scene or template file went wrong.
#include <string>

namespace engine {

/// What went wrong while reading or building a file, with where.
struct LoadError {
    std::string file;
    std::string objectPath;
    std::string field;
    std::string message;
    /// "file: /Object/Path: Class.field: message", leaving out the parts that are unknown.
    std::string ToString() const;
};

}  // namespace engine
