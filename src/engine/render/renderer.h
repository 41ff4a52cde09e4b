#pragma once
// The GL side: draws the scene's cameras (in depth order, each with its image effects) and then the UI over
// them, into the framebuffer of the current GL context. Create it only once a context is current (a window
// or the offscreen surface of a headless run); destroy it while that context still exists.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class RenderScene;
class Runtime;
class UiBatch;
struct RendererState;

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;  ///< mesh renderers drawn
    int impostors = 0;  ///< mesh renderers drawn as a flat picture of themselves
    int triangles = 0;  ///< of the mesh renderers drawn, after levels of detail
    int culled = 0;     ///< mesh renderers outside every view
    int particles = 0;
    int uiItems = 0;
    int imageEffectPasses = 0;
    glm::ivec2 sceneSize{0};  ///< pixels the 3D view was drawn at
    /// Meshes whose flat pictures the renderer holds after the frame, drawn in it or not.
    int keptImpostors = 0;
};

class Renderer {
  public:
    /// Compiles the shaders and makes the GPU resources; null with the reason in `error` when the context
    /// does not offer OpenGL 3.3 (or OpenGL ES 3.0) or a shader fails.
    static std::unique_ptr<Renderer> Create(Runtime& runtime, std::string* error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Draws one frame at drawableSize pixels: every enabled camera for display 0, then ui when given. The
    /// cameras' projections use the input layer's screen size, which the Display keeps equal to drawableSize.
    /// With no directional light the scene gets a soft default sun from above.
    void Render(glm::ivec2 drawableSize, const UiBatch* ui = nullptr);
    /// The frame last drawn, straight RGBA8 with the top row first. Valid after Render and before the buffers
    /// are swapped.
    std::vector<uint8_t> ReadPixels(glm::ivec2* size) const;
    /// Writes the frame last drawn as a PNG file (same validity as ReadPixels).
    bool SaveScreenshot(const std::filesystem::path& file, std::string* error) const;
    /// Waits until the GPU has finished the frame (benchmarks time whole frames with it).
    void Finish() const;

    const RenderStats& stats() const { return stats_; }
    /// "OpenGL 4.5 (Core Profile) Mesa ... | llvmpipe ..." or the ES equivalent.
    const std::string& description() const;

  private:
    explicit Renderer(Runtime& runtime);
    Runtime& runtime_;
    std::unique_ptr<RendererState> state_;
    RenderStats stats_;
};

}  // namespace engine
