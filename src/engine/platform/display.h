#pragma once
// The window with its OpenGL context, or, headless, an offscreen surface with the same context so frames can
// still be drawn and saved. Sizes are in pixels of the drawable surface (more than window points on high-DPI
// screens). One Display at a time.
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine {

class Input;

struct DisplayOptions {
    /// Window size in points, or the offscreen surface in pixels.
    glm::ivec2 size{1280, 720};
    /// No window: SDL's offscreen video driver (EGL), whatever displays the machine has.
    bool headless = false;
    /// Wait for the screen's refresh when swapping (windows only).
    bool vsync = true;
    /// An OpenGL ES 3.0 context instead of OpenGL 3.3 core, as phones have.
    bool gles = false;
    std::string title = "VALKORETH";
};

class Display {
  public:
    /// Opens the window or the offscreen surface and makes its GL context current; null, with one line in
    /// `error` saying why, when that fails. Without a display and without `headless` it fails and the line
    /// says to run with --headless or under xvfb-run.
    static std::unique_ptr<Display> Create(const DisplayOptions& options, std::string* error);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    /// Handles the window's events and passes input events to `input`; keeps input's screen size equal to the
    /// drawable size. F11 toggles fullscreen. False once the window was asked to close.
    bool PollEvents(Input& input);
    /// Shows the frame drawn since the last swap.
    void SwapBuffers();
    void SetFullscreen(bool fullscreen);
    bool isFullscreen() const;
    /// True once after the window lost the keyboard focus or was minimised (never headless).
    bool TakeFocusLoss();
    /// The window's size in points.
    glm::ivec2 windowSize() const;
    void SetWindowSize(glm::ivec2 size);
    /// Pixels of the surface GL draws into.
    glm::ivec2 drawableSize() const;
    /// Drawable pixels per window point (mouse positions arrive in points).
    float pixelScale() const;
    bool isHeadless() const;
    bool isGles() const;
    /// The SDL video driver in use: "x11", "wayland", "offscreen" ...
    std::string videoDriver() const;

  private:
    struct State;
    explicit Display(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace engine
