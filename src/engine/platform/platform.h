#pragma once
// The services the game asks of the device: quitting, opening an address in the browser, the application's
// identifier, quality levels, keeping the screen awake and a busy indicator. The window reads the flags here
// and the render scene is handed the quality settings; this object holds no window or GL state itself.
#include <string>
#include <string_view>

#include "engine/platform/quality_settings.h"
#include "engine/platform/url_opener.h"

namespace engine {

enum class BusyIndicatorStyle { Small, Large };

class Platform {
  public:
    explicit Platform(SpawnFunction spawn = SpawnDetached) : urlOpener_(std::move(spawn)) {}

    /// Asks the program to end; the main loop stops after the frame that asked.
    void Quit() { quitRequested_ = true; }
    bool isQuitRequested() const { return quitRequested_; }

    /// See UrlOpener::Open: http and https only, never through a shell, logged only when headless.
    bool OpenUrl(std::string_view url) { return urlOpener_.Open(url); }
    UrlOpener& urlOpener() { return urlOpener_; }
    /// Headless runs log addresses instead of opening them.
    void SetHeadless(bool headless) { urlOpener_.SetHeadless(headless); }

    /// The application's identifier as the stores know it (a setting the program passes in); empty until set.
    const std::string& applicationIdentifier() const { return applicationIdentifier_; }
    void SetApplicationIdentifier(std::string identifier) { applicationIdentifier_ = std::move(identifier); }

    QualitySettings& quality() { return quality_; }
    const QualitySettings& quality() const { return quality_; }

    /// While set, the window keeps the screen from dimming or sleeping.
    bool keepScreenAwake() const { return keepScreenAwake_; }
    void SetKeepScreenAwake(bool keepAwake) { keepScreenAwake_ = keepAwake; }

    /// Shows the busy indicator over everything until hidden; the UI layer draws it.
    void ShowBusyIndicator(BusyIndicatorStyle style = BusyIndicatorStyle::Large) {
        busyIndicatorShown_ = true;
        busyIndicatorStyle_ = style;
    }
    void HideBusyIndicator() { busyIndicatorShown_ = false; }
    bool isBusyIndicatorShown() const { return busyIndicatorShown_; }
    BusyIndicatorStyle busyIndicatorStyle() const { return busyIndicatorStyle_; }

  private:
    UrlOpener urlOpener_;
    QualitySettings quality_;
    std::string applicationIdentifier_;
    bool quitRequested_ = false;
    bool keepScreenAwake_ = false;
    bool busyIndicatorShown_ = false;
    BusyIndicatorStyle busyIndicatorStyle_ = BusyIndicatorStyle::Large;
};

}  // namespace engine
