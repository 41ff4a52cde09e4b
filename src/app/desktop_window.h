#pragma once
// What a desktop window adds to the game: a mission pauses when the window loses the focus or is minimised
// (and resumes only from its pause panel), and the window comes back at the size and fullscreen state the
// player left it in, kept in the profile.
#include <glm/glm.hpp>

namespace engine {
class Display;
class Runtime;
}  // namespace engine

class DesktopWindow {
  public:
    DesktopWindow(engine::Display& display, engine::Runtime& runtime)
        : display_(display), runtime_(runtime) {}

    /// Applies the kept fullscreen state, and the kept size unless `sizeGiven` (the command line's wins).
    void Restore(bool sizeGiven);
    /// After the window's events of a frame: pauses on a focus loss, keeps changed window settings.
    void AfterEvents();

  private:
    void PauseTheMission();
    void KeepSettings();

    engine::Display& display_;
    engine::Runtime& runtime_;
    bool fullscreen_ = false;
    glm::ivec2 size_{0};
};
