#include "app/desktop_window.h"

#include "core/game_manager.h"
#include "core/gamplaymanager.h"
#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "engine/platform/display.h"
#include "engine/runtime/runtime.h"

namespace keys = profile_keys;

void DesktopWindow::Restore(bool sizeGiven) {
    const ProfileStore profile(runtime_.store());
    const glm::ivec2 kept(profile.GetInt(keys::kWindowWidth), profile.GetInt(keys::kWindowHeight));
    if (!sizeGiven && kept.x > 0 && kept.y > 0) display_.SetWindowSize(kept);
    if (profile.GetInt(keys::kFullscreen) == 1) display_.SetFullscreen(true);
    fullscreen_ = display_.isFullscreen();
    size_ = fullscreen_ ? kept : display_.windowSize();
}

void DesktopWindow::AfterEvents() {
    if (display_.TakeFocusLoss()) PauseTheMission();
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
    const bool fullscreen = display_.isFullscreen();
    if (fullscreen != fullscreen_) {
        fullscreen_ = fullscreen;
        profile.SetInt(keys::kFullscreen, fullscreen ? 1 : 0);
    }
    if (fullscreen) return;
    const glm::ivec2 size = display_.windowSize();
    if (size == size_) return;
    size_ = size;
    profile.SetInt(keys::kWindowWidth, size.x);
    profile.SetInt(keys::kWindowHeight, size.y);
}
