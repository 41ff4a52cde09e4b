/*
 * Ties the desktop window to the profile and the pause menu. Restore needs the profile store to be
 * open and runs before the frame loop; AfterEvents then runs once a frame. Between calls,
 * fullscreen_ and size_ remember the last known state, so the profile is written only when
 * something changed.
 */
#include "app/desktop_window.h"

#include "core/game_manager.h"
#include "core/gamplaymanager.h"
#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "engine/platform/display.h"
#include "engine/runtime/runtime.h"

namespace keys = profile_keys;

namespace {

// Forwards to a display it does not own, which must outlive it.
class DisplayControls final : public WindowControls {
  public:
    explicit DisplayControls(engine::Display& display) : display_(display) {}
    bool TakeFocusLoss() override { return display_.TakeFocusLoss(); }
    bool isFullscreen() const override { return display_.isFullscreen(); }
    void SetFullscreen(bool fullscreen) override { display_.SetFullscreen(fullscreen); }
    glm::ivec2 windowSize() const override { return display_.windowSize(); }
    void SetWindowSize(glm::ivec2 size) override { display_.SetWindowSize(size); }

  private:
    engine::Display& display_;
};

}  // namespace

std::unique_ptr<WindowControls> WindowControls::Of(engine::Display& display) {
    return std::make_unique<DisplayControls>(display);
}

void DesktopWindow::Restore(bool sizeGiven) {
    const ProfileStore profile(runtime_.store());
    const glm::ivec2 kept(profile.GetInt(keys::kWindowWidth), profile.GetInt(keys::kWindowHeight));
    // A width or height of 0 or less counts as no kept size, and the window stays as it was
    // created.
    if (!sizeGiven && kept.x > 0 && kept.y > 0) window_->SetWindowSize(kept);
    if (profile.GetInt(keys::kFullscreen) == 1) window_->SetFullscreen(true);
    // Read back from the window, so later comparisons start from the state it really took.
    fullscreen_ = window_->isFullscreen();
    size_ = fullscreen_ ? kept : window_->windowSize();
}

void DesktopWindow::AfterEvents() {
    if (window_->TakeFocusLoss()) PauseTheMission();
    KeepSettings();
}

// The same pause the pause button makes; a mission already paused or over is left as it is.
void DesktopWindow::PauseTheMission() {
    const GameManager* manager = GameManager::instance.get();
    gamplaymanager* menus = gamplaymanager::instance.get();
    if (!manager || !menus || GameManager::GamePaused || manager->Blocked) return;
    menus->GamePause();
}

// A fullscreen window reports the screen's size; the size kept is the one the window returns to.
void DesktopWindow::KeepSettings() {
    ProfileStore profile(runtime_.store());
    const bool fullscreen = window_->isFullscreen();
    if (fullscreen != fullscreen_) {
        fullscreen_ = fullscreen;
        profile.SetInt(keys::kFullscreen, fullscreen ? 1 : 0);
    }
    // Leaves size_ untouched: a 1280 by 720 window made fullscreen on a 1920 by 1080 screen still
    // has 1280 by 720 kept.
    if (fullscreen) return;
    const glm::ivec2 size = window_->windowSize();
    if (size == size_) return;
    size_ = size;
    profile.SetInt(keys::kWindowWidth, size.x);
    profile.SetInt(keys::kWindowHeight, size.y);
}
