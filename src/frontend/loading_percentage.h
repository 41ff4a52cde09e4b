#pragma once
// The loading bars: the image on the display's own object fills with the progress of a background scene load,
// and a label shows it in whole percent. The three displays differ only in whose load they watch.
#include <string>

#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace engine {
class SceneLoadOperation;
class Text;
}  // namespace engine

class LoadProgressDisplay : public engine::Behaviour {
  public:
    /// The percentage label.
    engine::Ref<engine::Text> _MyText;

    void Start() override;
    void Update() override;

    /// The label's text for a progress of 0..1: whole percent, rounded down, so only a finished load says
    /// 100%.
    static std::string PercentText(float progress);
    /// What the label says when the load failed; the log names the scene and the cause.
    static constexpr const char* kFailedText = "LOAD FAILED";

  protected:
    /// The watched load, or null while none has been started.
    virtual const engine::SceneLoadOperation* WatchedLoad() const = 0;
};

/// Watches the main menu's mission load (`async2` of MenuManger).
class LoadingPercentage : public LoadProgressDisplay {
  protected:
    const engine::SceneLoadOperation* WatchedLoad() const override;
};

/// Watches the loading scene's load of the menu or the first-run scene (`async1` of TaptoContinue).
class LoadingPercentage1 : public LoadProgressDisplay {
  protected:
    const engine::SceneLoadOperation* WatchedLoad() const override;
};

/// Watches the in-mission menus' loads (`async1` of gamplaymanager).
class LoadingPercentage2 : public LoadProgressDisplay {
  protected:
    const engine::SceneLoadOperation* WatchedLoad() const override;
};
