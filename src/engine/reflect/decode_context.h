#pragma once
// What a field decoder needs besides the value: the runtime (for assets by name), a way to resolve object
// paths inside the file being built, and a place for the error.
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Runtime;

class DecodeContext {
  public:
    explicit DecodeContext(Runtime& runtime) : runtime_(runtime) {}
    virtual ~DecodeContext() = default;

    Runtime& runtime() const { return runtime_; }
    /// An object by path: "/Root/Child" from the roots of the file, "Child" or "../Sibling" from `self`.
    virtual GameObject* ResolvePath(std::string_view path) const;
    /// The object whose component or call is being decoded; may be null.
    GameObject* self = nullptr;

    /// Records why decoding failed; returns false so decoders can `return context.Fail(...)`.
    bool Fail(std::string message) {
        error = std::move(message);
        return false;
    }
    std::string error;

  private:
    Runtime& runtime_;
};

}  // namespace engine
