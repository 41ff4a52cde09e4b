/*
 * Each frame the base class asks its subclass for a load and copies that load's progress to the
 * bar and the label. The loads are held in static fields of the classes that start them, so the
 * pointers here are borrowed and fetched anew on each update.
 */
#include "frontend/loading_percentage.h"

#include <cmath>
#include <string>

#include "core/gamplaymanager.h"
#include "engine/object/game_object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frontend/menu_manger.h"
#include "frontend/tapto_continue.h"

std::string LoadProgressDisplay::PercentText(float progress) {
    // A progress of 0.999 becomes 99.9 and is shown as 99%.
    const double percent = std::floor(static_cast<double>(progress) * 100.0);
    return std::to_string(static_cast<int>(percent)) + "%";
}

void LoadProgressDisplay::Start() {
    if (engine::Text* label = _MyText.get()) label->text = PercentText(0.0f);
}

void LoadProgressDisplay::Update() {
    const engine::SceneLoadOperation* load = WatchedLoad();
    // Until a load exists, the label keeps the 0% written by Start and the bar is left as it was.
    if (!load) return;
    if (engine::Image* bar = gameObject().FindComponent<engine::Image>()) bar->fillAmount = load->progress();
    if (engine::Text* label = _MyText.get())
        label->text = load->failed() ? kFailedText : PercentText(load->progress());
}

const engine::SceneLoadOperation* LoadingPercentage::WatchedLoad() const {
    return MenuManger::async2.get();
}
const engine::SceneLoadOperation* LoadingPercentage1::WatchedLoad() const {
    return TaptoContinue::async1.get();
}
const engine::SceneLoadOperation* LoadingPercentage2::WatchedLoad() const {
    return gamplaymanager::async1.get();
}
