#pragma once
// What a desktop window adds to the game: a mission pauses when the window loses the focus or is minimised
// (and resumes only from its pause panel), and the window comes back at the size and fullscreen state the
// player left it in, kept in the profile.
#include <memory>

#include <glm/glm.hpp>

namespace engine {
class Display;
class Runtime;
}  // namespace engine

/// The few things of the window that DesktopWindow reads and sets.
class WindowControls {
  public:
    virtual ~WindowControls() = default;
    /// True once after the window lost the keyboard focus or was minimised.
    virtual bool TakeFocusLoss() = 0;
    virtual bool isFullscreen() const = 0;
    virtual void SetFullscreen(bool fullscreen) = 0;
    /// Window points.
    virtual glm::ivec2 windowSize() const = 0;
    virtual void SetWindowSize(glm::ivec2 size) = 0;

    /// The game's own window.
    static std::unique_ptr<WindowControls> Of(engine::Display& display);
};

class DesktopWindow {
  public:
    DesktopWindow(std::unique_ptr<WindowControls> window, engine::Runtime& runtime)
        : window_(std::move(window)), runtime_(runtime) {}

    /// Applies the kept fullscreen state, and the kept size unless `sizeGiven` (the command line's wins).
    void Restore(bool sizeGiven);
    /// After the window's events of a frame: pauses on a focus loss, keeps changed window settings.
    void AfterEvents();

  private:
    void PauseTheMission();
    void KeepSettings();

    std::unique_ptr<WindowControls> window_;
    engine::Runtime& runtime_;
    bool fullscreen_ = false;
    glm::ivec2 size_{0};
};
