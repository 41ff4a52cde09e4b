#pragma once
// Scene loading: the build catalogue, blocking and background loads, templates and named resources.
namespace engine {

class Runtime;

class Scenes {
public:
    explicit Scenes(Runtime& runtime) : runtime_(runtime) {}
    /// End-of-frame point: a finished load switches the scene here.
    void FinishFrame();

private:
    Runtime& runtime_;
};

}  // namespace engine
