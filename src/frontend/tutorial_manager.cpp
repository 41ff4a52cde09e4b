/*
 * Drives the guided tour as a sequence of numbered steps and prepares the profile for it. Start
 * hands out the first-run purse and models when the tutorial flag is still zero, then shows step
 * 0. From there ChangeInputFromHere does the work: Highlight picks the control to pulse, and
 * ShowStep moves panels and lines and writes the text, mostly from a table. The GoToOtherPoint
 * toggle reroutes step 5 to step 16 in both halves, so it has to be set before step 5 is
 * requested. StartBasicTraining ends the tour by loading the first mission.
 */
#include "frontend/tutorial_manager.h"

#include <spdlog/spdlog.h>

#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "engine/anim/animator.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frontend/wallet.h"

namespace keys = profile_keys;

namespace {

constexpr int kAlternateFrom = 5;
constexpr int kAlternateTo = 16;
// The buy step and the drone's buy button share the number 4, one as a step and the other as an
// index into MenuButtons. The mini-gun's 8 serves as both.
constexpr int kBuyStep = 4;
constexpr int kDroneBuyButton = 4;
constexpr int kMiniGunBuyButton = 8;
constexpr int kFirstMissionBuildIndex = 3;

using T = TutorialManager;

// A step that moves a panel and its line to anchors and writes one of the panel's labels.
struct PanelStep {
    int step;
    // Members are named by pointer, so the table can be constant and is applied to the live
    // manager in ShowStep. A null panel or line is left where it is, but the label must be set
    // because ShowStep uses it unchecked.
    T::Rect T::*panel;
    T::Rect T::*panelAnchor;
    T::Rect T::*line;
    T::Rect T::*lineAnchor;
    T::Label T::*label;
    std::string_view text;
};

// Steps 0 and 4 have no row because ShowStep handles them itself. Row 16 also serves step 5 when
// GoToOtherPoint is on.
constexpr PanelStep kPanelSteps[] = {
    {1, nullptr, nullptr, &T::Line1, &T::LinePos2, &T::myObjText1, "Click Start to Complete Basic Training"},
    {2, &T::Penal2, &T::Penal2Pos1, &T::Line2, &T::Line2Pos1, &T::TextPenal2,
     "Select the Heavy Drone from Hanger"},
    {3, nullptr, nullptr, nullptr, nullptr, &T::TextPenal2A, "Tap Unlock to buy Heavy Drone"},
    {5, nullptr, nullptr, nullptr, nullptr, &T::TextPenal2A,
     "Item Purchased Successfully. Now Click Done Button to Defend your Self from Enemy"},
    {6, &T::Penal2, &T::Penal2Pos2, &T::Line2, &T::Line2Pos2, &T::TextPenal2,
     "Select M135 Minigun from Hanger"},
    {7, &T::Penal3, &T::Penal3Pos1, &T::Line3, &T::Line3Pos1, &T::TextPenal3,
     "Tap Unlock to buy M135 Mini Gun"},
    {8, nullptr, nullptr, &T::LineBuyPenal, &T::Point2, &T::TextBuyPenal,
     "To Purchase M135 Mini Gun Click on Coins Button"},
    {9, &T::Penal3, &T::Penal3Pos2, &T::Line3, &T::Line3Pos2, &T::TextPenal3, "Upgrade M135 Mini Gun Damage"},
    {10, &T::Penal3, &T::Penal3Pos3, &T::Line3, &T::Line3Pos2, &T::TextPenal3,
     "Want to Upgrade M135 Mini Gun Fire Rate"},
    {11, &T::Penal3, &T::Penal3Pos4, &T::Line3, &T::Line3Pos2, &T::TextPenal3,
     "Want to Upgrade M135 Mini Gun Accuracy"},
    {12, &T::Penal3, &T::Penal3Pos5, &T::Line3, &T::Line3Pos2, &T::TextPenal3,
     "Want to Upgrade M135 Mini Gun Reloading Time"},
    {13, &T::Penal3, &T::Penal3Pos6, &T::Line3, &T::Line3Pos3, &T::TextPenal3,
     "Item Purchased Successfully and Upgraded. Now Click Done Button to Defend your Self from Enemy"},
    {14, &T::Penal2, &T::Penal2Pos3, &T::Line2, &T::Line2Pos3, &T::TextPenal2,
     "Select Launcher Rocket from Hanger"},
    {15, &T::Penal4, &T::Penal4Pos1, &T::Line4, &T::Line4Pos1, &T::TextPenal4,
     "Tap Unlock to buy Launcher Rocket"},
    {16, &T::Penal4, &T::Penal4Pos2, &T::Line4, &T::Line4Pos2, &T::TextPenal4,
     "Want to Upgrade Damage of Launcher Rocket"},
    {17, &T::Penal4, &T::Penal4Pos3, &T::Line4, &T::Line4Pos2, &T::TextPenal4,
     "Want to Upgrade Damage Area of Launcher Rocket"},
    {18, &T::Penal4, &T::Penal4Pos4, &T::Line4, &T::Line4Pos2, &T::TextPenal4,
     "Want to Upgrade Launcher Rocket  Accuracy"},
    {19, &T::Penal4, &T::Penal4Pos5, &T::Line4, &T::Line4Pos2, &T::TextPenal4,
     "Want to Upgrade Launcher Rocket  Reloading Time"},
    {20, &T::Penal4, &T::Penal4Pos6, &T::Line4, &T::Line4Pos3, &T::TextPenal4,
     "Item Purchased Successfully Purchased and Upgraded. Now Click Done Button to Defend your Self from "
     "Enemy"},
    {21, &T::Penal2, &T::StartPosPenal, &T::Line2, &T::StartPosline, &T::TextPenal2,
     "Click Start button to see your Purchased Battle Weapons"},
    {22, &T::Penal2, &T::StartPosPenal, &T::Line2, &T::StartPosline, &T::TextPenal2,
     "Click Start button to see your Purchased Battle Weapons"},
};

// Turning the highlight off resets the rotation only if the pulse was running, so a control that
// was not pulsing keeps its own.
void SetHighlighted(engine::GameObject& control, bool on) {
    if (auto* canvas = control.FindComponent<engine::Canvas>()) canvas->overrideSorting = on;
    auto* pulse = control.FindComponent<engine::Animator>();
    if (!pulse) return;
    // A pulse stopped mid-swing would leave the control tilted; controls stand upright.
    if (pulse->enabled() && !on) control.transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    pulse->SetEnabled(on);
}

// A list too short for the index, an empty reference or a control without a Canvas is passed over.
void SetCanvasEnabled(const std::vector<engine::Ref<engine::GameObject>>& controls, int index, bool on) {
    if (index >= static_cast<int>(controls.size())) return;
    engine::GameObject* control = controls[static_cast<size_t>(index)].get();
    if (auto* canvas = control ? control->FindComponent<engine::Canvas>() : nullptr) canvas->SetEnabled(on);
}

}  // namespace

void TutorialManager::Awake() {
    instance = this;
}

void TutorialManager::OnDestroy() {
    // Another manager may have taken over the static reference in its Awake; destroying this one
    // must not clear that.
    if (instance.get() == this) instance.reset();
}

void TutorialManager::Start() {
    once = false;
    // The toggle is static and outlives the scene, so a value left on by an earlier tour would
    // send the next step 5 to step 16.
    GoToOtherPoint = false;
    ProfileStore profile(runtime().store());
    // The first run counts as begun from here, so a relaunch keeps what the tour bought instead of erasing
    // it.
    if (profile.GetInt(keys::kTutorialLevel) == 0) {
        // Guarded by the flag that is set to 1 below, so starting the tour again does not pay the
        // purse twice.
        wallet::Grant(profile, StartCoins, StartCash);
        for (const std::string& model : StandardModels)
            profile.SetInt(keys::ModelOwned(model), 1);
        profile.SetInt(keys::kTutorialLevel, 1);
    }
    ChangeInputFromHere(0);
}

void TutorialManager::ChangeInputFromHere(int Counter) {
    // With the toggle on, Counter 5 becomes step 16 for the text, while Highlight gets the plain 5
    // and makes the same switch itself.
    const int step = Counter == kAlternateFrom && GoToOtherPoint ? kAlternateTo : Counter;
    Highlight(Counter);
    ShowStep(step);
}

void TutorialManager::Highlight(int step) {
    for (int i = 0; i < static_cast<int>(MenuButtons.size()); ++i) {
        if (i == step) {
            // At step 5 with the toggle on, i == 5 lights control 16. The branch below therefore
            // leaves 16 alone, as the loop reaches it later and would put it out again.
            const int target = step == kAlternateFrom && GoToOtherPoint ? kAlternateTo : step;
            // The index is checked again because 16 may lie past the end of a list that does hold
            // entry 5.
            if (target < static_cast<int>(MenuButtons.size())) {
                if (engine::GameObject* control = MenuButtons[static_cast<size_t>(target)].get())
                    SetHighlighted(*control, true);
            }
        } else if (!(i == kAlternateTo && GoToOtherPoint)) {
            if (engine::GameObject* control = MenuButtons[static_cast<size_t>(i)].get())
                SetHighlighted(*control, false);
        }
    }
}

void TutorialManager::ShowStep(int step) {
    if (step == 0) {
        Say(myObjText1, "It's time for Basic Training at Headquarter");
        return;
    }
    // The buy dialog serves several purchases, so the canvas of the button not wanted is switched
    // off and the other one on.
    if (step == kBuyStep) {
        SetCanvasEnabled(MenuButtons, kMiniGunBuyButton, false);
        SetCanvasEnabled(MenuButtons, kDroneBuyButton, true);
        Move(LineBuyPenal, Point1, true);
        Say(TextBuyPenal, once ? "To Purchase Launcher Rocket Click on Cash Button"
                               : "To Purchase Heavy Drone Click on Cash Button");
        // Set after the text is chosen: the first visit names the Heavy Drone, later ones the
        // Launcher Rocket, until Start clears it.
        once = true;
        return;
    }
    // Reverses the canvas switch of step 4, then goes on to the table, whose row 8 supplies the
    // line and the text.
    if (step == kMiniGunBuyButton) {
        SetCanvasEnabled(MenuButtons, kMiniGunBuyButton, true);
        SetCanvasEnabled(MenuButtons, kDroneBuyButton, false);
    }
    // A step without a row changes no panel, line or text.
    for (const PanelStep& entry : kPanelSteps) {
        if (entry.step != step) continue;
        // Panels keep their own rotation, while a pointer line also takes its anchor's so that it
        // points the right way.
        if (entry.panel) Move(this->*entry.panel, this->*entry.panelAnchor, false);
        if (entry.line) Move(this->*entry.line, this->*entry.lineAnchor, true);
        Say(this->*entry.label, entry.text);
        return;
    }
}

// Only the panel of the label being written is shown: the label's own parent.
void TutorialManager::Say(const Label& label, std::string_view text) {
    engine::Text* target = label.get();
    // Leaving before any panel is hidden keeps the previous instruction on screen when the label
    // is missing.
    if (!target) return;
    target->text = std::string(text);
    engine::Transform* shownPanel = target->transform().parent();
    for (const Label* each :
         {&myObjText1, &TextPenal2, &TextPenal2A, &TextPenal3, &TextPenal4, &TextBuyPenal}) {
        engine::Text* other = each->get();
        engine::Transform* panel = other ? other->transform().parent() : nullptr;
        // Panels are compared rather than labels, so a panel shared by two labels is not switched
        // off on behalf of the other one.
        if (panel && panel != shownPanel) panel->gameObject().SetActive(false);
    }
    if (shownPanel) shownPanel->gameObject().SetActive(true);
}

// Anchors may sit anywhere in the canvas: the move goes through the screen, not through parents' spaces.
void TutorialManager::Move(const Rect& object, const Rect& anchor, bool withRotation) {
    engine::RectTransform* moved = object.get();
    const engine::RectTransform* to = anchor.get();
    if (!moved || !to) return;
    // The anchor's local origin is converted to a screen point, which the moved object then takes
    // as its position.
    moved->SetScreenPosition(to->LocalToScreen(glm::vec2(0.0f)));
    if (withRotation) moved->transform().SetRotation(to->transform().rotation());
}

void TutorialManager::GOToOtherPointFtn() {
    // Flips the route, so a second call undoes the first.
    GoToOtherPoint = !GoToOtherPoint;
}

void TutorialManager::StartBasicTraining() {
    // Once a load is held, further presses neither write to the profile nor start a second load.
    if (load_) return;
    ProfileStore profile(runtime().store());
    profile.SetInt(keys::kMissionSelected, 0);
    profile.SetInt(keys::kTutorialLevel, 1);
    const engine::SceneEntry* mission = runtime().scenes().FindScene(kFirstMissionBuildIndex);
    if (!mission) {
        spdlog::error("the first mission (build index {}) is not in the catalogue", kFirstMissionBuildIndex);
        // load_ is still empty here, so a later press can try again.
        return;
    }
    load_ = runtime().scenes().LoadSceneAsync(*mission);
}
