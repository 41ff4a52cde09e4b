// Sections: constants and helpers; fingers; buttons; targets and weapons; aiming and firing.
#include "app/autopilot.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <optional>

#include "actors/attack_aircraft.h"
#include "actors/check_effected_crowd.h"
#include "actors/enemy_ai.h"
#include "actors/freind_tank_ai.h"
#include "actors/rpg.h"
#include "core/game_manager.h"
#include "core/menu.h"
#include "core/profile_keys.h"
#include "core/profile_store.h"
#include "core/vocabulary.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "player/player_controller.h"
#include "player/smooth_mouse_look.h"
#include "player/weapon_controller.h"
#include "player/weapon_launcher.h"

namespace {

// Finger ids well above the ones real devices and scripts use, so the pilot's fingers never replace theirs.
constexpr int kDragFingerId = 20;
constexpr int kFireFingerId = 21;
constexpr int kTapFingerId = 22;

constexpr glm::vec2 kCentreViewport{0.5f, 0.5f};

// Share of the remaining aim offset the finger asks for per second. The view trails the finger by about a
// tenth of a second; much faster than this and the crosshair swings past its target.
constexpr float kAimRatePerSecond = 4.0f;
constexpr float kMaxFingerStepPixels = 60.0f;
// Closer than this (world units) the finger rests: the view is as good as on the target.
constexpr float kAimDeadbandUnits = 0.05f;
// The target counts as under the crosshair within this many pixels of the weapon's aim point.
constexpr float kOnTargetPixels = 8.0f;
// Where drag strokes happen, as shares of the screen (min x, min y, max x, max y): clear of the controls in
// the left fifth and of the screen's edges.
constexpr glm::vec4 kDragBox{0.3f, 0.1f, 0.95f, 0.9f};
// Lockable units are tapped only this far inside the screen's edges (share of the screen).
constexpr float kTapMargin = 0.04f;

// The view counts as zoomed in within this much of the zoomed height.
constexpr float kZoomToleranceUnits = 1.0f;
constexpr int kZoomTaps = 2;
// An aircraft needs this much room below the zoomed height to be seen, and hit, from it.
constexpr float kZoomClearanceUnits = 3.0f;
// Between two presses of interface buttons, so a panel has a frame or two to answer the last one.
constexpr double kPressGapSeconds = 0.5;
// A panel's text must stand still this long before its continue button is pressed: the briefing is read to
// its end, not skipped while it types.
constexpr double kReadSeconds = 0.8;
// A missile or rocket leaves a second after its press; the next press waits for it.
constexpr double kHeavyShotGapSeconds = 1.6;
// A target that survives this long is left alone for a while, so that one unit the weapons cannot reach does
// not hold up the rest.
constexpr double kGiveUpSeconds = 25.0;
constexpr double kSkipSeconds = 15.0;
// After a salvo the pilot waits a second per missile and this much more for the last one to arrive.
constexpr double kSalvoSettleSeconds = 2.5;
// Taps that lock nothing (the drone is not taking locks) suspend the lock-on missile for a while.
constexpr int kLockTapsBeforePause = 4;
constexpr double kLockOnPauseSeconds = 6.0;
// A salvo is worth it from this many lockable units on screen (aircraft: from one).
constexpr size_t kSalvoMinTargets = 2;
// Civilians and friendly units this close to the aim point hold the pilot's fire: the gun's scatter, and the
// reach of a rocket or missile blast.
constexpr float kGunHarmUnits = 4.0f;
constexpr float kBlastHarmUnits = 14.0f;

constexpr std::string_view kHostileTags[] = {tags::kHuman, tags::kEnemyRPG, tags::kTank,
                                             tags::kHeli,  tags::kJet,      tags::kSelector};
// Words on a button (its name or label) that move a briefing or panel on.
constexpr std::string_view kAdvanceWords[] = {"continue", "next", "close", "skip"};

bool IsHeavy(const engine::GameObject& unit) {
    return unit.CompareTag(tags::kTank) || unit.CompareTag(tags::kSelector);
}
// A "Selector" zone (the area that lights up when the wrong kind enters) shares the tag of the structures to
// destroy but is a place, not a target: only one that can die is aimed at.
bool IsTarget(const engine::GameObject& unit) {
    return !unit.CompareTag(tags::kSelector) || unit.FindComponent<EnemyAI>();
}
bool IsAircraft(const engine::GameObject& unit) {
    return unit.CompareTag(tags::kHeli) || unit.CompareTag(tags::kJet);
}
// A bomber whose blast zone holds a civilian is left alone: its death would take them with it.
bool IsSpared(const engine::GameObject& unit) {
    const EnemyAI* enemy = unit.FindComponent<EnemyAI>();
    if (!enemy || !enemy->Red_Zone || !enemy->EffectedCrowd) return false;
    const auto& inside = enemy->EffectedCrowd->Crowd_Array;
    return std::any_of(inside.begin(), inside.end(),
                       [](const auto& civilian) { return static_cast<bool>(civilian); });
}

// An aircraft hunting a friendly unit goes first.
bool AttacksFriend(const engine::GameObject& unit) {
    const auto* aircraft = unit.FindComponent<AttackAircraft>();
    const engine::GameObject* prey = aircraft ? aircraft->Target_Object.get() : nullptr;
    return prey && (prey->CompareTag(tags::kFriend) || prey->FindComponent<FreindTankAI>());
}

// How far from the aim point a shot of the weapon can hurt someone, world units.
float HarmRadius(int slot) {
    return slot == WeaponController::kMachineGun ? kGunHarmUnits : kBlastHarmUnits;
}

bool IsLockable(const engine::GameObject& unit) {
    const EnemyAI* enemy = unit.FindComponent<EnemyAI>();
    return PlayerController::IsLockableTag(unit) && enemy && !enemy->Registered;
}

std::string Lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// What a button says: its object's name and the labels on it, not those of the buttons inside it (a panel
// that a tap moves on holds the panel's own buttons).
std::string Wording(const engine::Button& button) {
    std::string words = button.gameObject().name();
    for (const engine::Text* label : button.gameObject().FindComponentsInChildren<engine::Text>()) {
        if (label->gameObject().FindComponentInParent<engine::Button>() == &button)
            words += " " + label->text;
    }
    return Lowercase(words);
}
bool LooksLikeAdvance(const engine::Button& button) {
    const std::string words = Wording(button);
    return std::any_of(std::begin(kAdvanceWords), std::end(kAdvanceWords),
                       [&](std::string_view word) { return words.find(word) != std::string::npos; });
}

// Everything the panel around a button shows in writing.
std::string PanelText(const engine::Button& button) {
    const engine::GameObject* panel = &button.gameObject();
    if (const Menu* menu = button.gameObject().FindComponentInParent<Menu>()) panel = &menu->gameObject();
    std::string text;
    for (const engine::Text* label : panel->FindComponentsInChildren<engine::Text>())
        text += label->text + "\n";
    return text;
}

engine::GameObject* FindDescendant(engine::GameObject& object, std::string_view name) {
    if (object.name() == name) return &object;
    for (engine::Transform* child : object.transform().children()) {
        if (engine::GameObject* found = FindDescendant(child->gameObject(), name)) return found;
    }
    return nullptr;
}

// The point to aim at: the middle of the unit's collider, where the crosshair's ray meets its body.
glm::vec3 AimPoint(const engine::GameObject& unit) {
    if (const auto* collider = unit.FindComponentInChildren<engine::Collider>())
        return collider->transform().TransformPoint(collider->center());
    return unit.transform().position();
}

// Where the ray through a screen pixel crosses the level of `height`; empty when it never comes down to it.
std::optional<glm::vec3> PixelAtHeight(const engine::Camera& camera, glm::vec2 pixel, float height) {
    const engine::Ray ray = camera.ScreenPointToRay(pixel);
    if (ray.direction.y > -1e-4f) return std::nullopt;
    const float distance = (height - ray.origin.y) / ray.direction.y;
    if (distance < 0.0f) return std::nullopt;
    return ray.origin + ray.direction * distance;
}

}  // namespace

Autopilot::Autopilot(engine::Runtime& runtime) : runtime_(runtime) {
    drag_.id = kDragFingerId;
    fire_.id = kFireFingerId;
    tap_.id = kTapFingerId;
}

double Autopilot::Now() const {
    return runtime_.clock().preciseUnscaledTime();
}
glm::vec2 Autopilot::Screen() const {
    return glm::vec2(runtime_.input().screenSize());
}

void Autopilot::Step() {
    LiftTap();
    Decide();
    // Pointers into the scene live for one step only.
    weaponButtons_.fill(nullptr);
    fireButton_ = zoomButton_ = nullptr;
}

void Autopilot::Decide() {
    PlayerController* drone = PlayerController::instance.get();
    engine::Camera* camera = engine::Camera::main(runtime_);
    if (!drone || !camera || GameManager::LevelCleared || GameManager::GameOver || GameManager::GamePaused) {
        Idle();
        return;
    }
    LookAtControls(*drone);
    if (drone_.get() != drone) {
        // A new mission: the buttons it starts with are not news.
        drone_ = drone;
        weaponsShown_ = weaponsActive_;
        target_.reset();
        skipped_.clear();
        salvoed_.clear();
        zoomTaps_ = 0;
    }
    if (PressAdvanceButton() || PressNewWeaponButton()) {
        Idle();
        return;
    }
    SmoothMouseLook* look = drone->gameObject().FindComponentInParent<SmoothMouseLook>();
    // During camera moves and flights the view is not the player's; the pilot waits for it.
    if (!look || !look->isActiveAndEnabled() || !SmoothMouseLook::start) {
        Idle();
        return;
    }
    Engage(*drone, *camera, *look);
}

void Autopilot::Idle() {
    Lift(drag_);
    Lift(fire_);
}

// ---- fingers

void Autopilot::Press(Finger& finger, glm::vec2 pixel) {
    runtime_.input().Push({engine::InputEvent::Kind::TouchDown, finger.id, pixel, {}});
    finger.down = true;
    finger.position = pixel;
}

void Autopilot::Lift(Finger& finger) {
    if (!finger.down) return;
    runtime_.input().Push({engine::InputEvent::Kind::TouchUp, finger.id, finger.position, {}});
    finger.down = false;
}

// A tap goes down in one frame and up in the next, as a quick finger does. The next tap waits a frame more:
// a finger that lifted and went down again within one frame would never have been seen to lift.
void Autopilot::Tap(glm::vec2 pixel) {
    if (tapBusy_) return;
    Press(tap_, pixel);
    tapBusy_ = true;
}
void Autopilot::LiftTap() {
    tapBusy_ = tap_.down;
    Lift(tap_);
}

// ---- buttons

// The drone's own controls sit on its weapon HUD, wherever the mission placed the drone.
void Autopilot::LookAtControls(const PlayerController& drone) {
    engine::Transform* root = &drone.transform();
    while (root->parent())
        root = root->parent();
    engine::GameObject* hud = FindDescendant(root->gameObject(), "WeaponHud");
    auto find = [&](const std::string& name) -> engine::Button* {
        engine::GameObject* object = hud ? FindDescendant(*hud, name) : nullptr;
        engine::Button* button = object ? object->FindComponent<engine::Button>() : nullptr;
        return button && CanTap(*button) ? button : nullptr;
    };
    for (int slot = 0; slot < WeaponController::kSlotCount; ++slot) {
        const auto index = static_cast<size_t>(slot);
        engine::GameObject* object = hud ? FindDescendant(*hud, "Weapon" + std::to_string(slot)) : nullptr;
        const engine::Button* button = object ? object->FindComponent<engine::Button>() : nullptr;
        weaponsActive_[index] = button && button->isActiveAndEnabled() && button->IsInteractable();
        weaponButtons_[index] = find("Weapon" + std::to_string(slot));
    }
    fireButton_ = find("Fire");
    zoomButton_ = find("Zoom");
}

glm::vec2 Autopilot::CentreOf(const engine::Button& button) const {
    const auto* rect = button.gameObject().FindComponent<engine::RectTransform>();
    if (!rect) return glm::vec2(-1.0f);
    const glm::vec4 bounds = rect->ScreenBounds();
    return {(bounds.x + bounds.z) * 0.5f, (bounds.y + bounds.w) * 0.5f};
}

// Only what a finger could press: shown, interactable, and the topmost control at its centre.
bool Autopilot::CanTap(const engine::Button& button) const {
    if (!button.isActiveAndEnabled() || !button.IsInteractable()) return false;
    const glm::vec2 centre = CentreOf(button);
    const glm::vec2 screen = Screen();
    if (centre.x < 0.0f || centre.y < 0.0f || centre.x >= screen.x || centre.y >= screen.y) return false;
    for (engine::GameObject* hit = runtime_.ui().Raycast(centre); hit;) {
        if (const auto* handler = hit->FindComponent<engine::Button>()) return handler == &button;
        engine::Transform* parent = hit->transform().parent();
        hit = parent ? &parent->gameObject() : nullptr;
    }
    return false;
}

std::array<bool, 4> Autopilot::ShownWeapons() const {
    std::array<bool, 4> shown{};
    for (size_t slot = 0; slot < shown.size(); ++slot)
        shown[slot] = weaponButtons_[slot] != nullptr;
    return shown;
}

// A continue, next, close or skip button on a panel: pressed once its panel has stopped typing. True while
// such a panel is up, so the pilot leaves the battlefield alone behind it.
bool Autopilot::PressAdvanceButton() {
    for (engine::Button* button : runtime_.world().FindObjectsOfType<engine::Button>()) {
        if (!LooksLikeAdvance(*button) || !CanTap(*button)) continue;
        const double now = Now();
        if (std::string text = PanelText(*button); text != panelText_) {
            panelText_ = std::move(text);
            panelTextSince_ = now;
        }
        if (now - panelTextSince_ >= kReadSeconds && now >= nextPress_ && !tapBusy_) {
            Tap(CentreOf(*button));
            nextPress_ = now + kPressGapSeconds;
        }
        return true;
    }
    return false;
}

// A weapon button that has just appeared is pressed once: that is how a mission hands over a new weapon. A
// button that a panel still covers is pressed when it comes clear.
bool Autopilot::PressNewWeaponButton() {
    int fresh = -1;
    for (size_t slot = 0; slot < weaponsActive_.size(); ++slot) {
        if (!weaponsActive_[slot]) weaponsShown_[slot] = false;
        if (weaponsActive_[slot] && !weaponsShown_[slot] && weaponButtons_[slot])
            fresh = static_cast<int>(slot);
    }
    if (fresh < 0) return false;
    const double now = Now();
    if (now < nextPress_ || tapBusy_) return true;
    Tap(CentreOf(*weaponButtons_[static_cast<size_t>(fresh)]));
    weaponsShown_[static_cast<size_t>(fresh)] = true;
    nextPress_ = now + kPressGapSeconds;
    return true;
}

// ---- targets and weapons

bool Autopilot::IsLive(const engine::GameObject& unit) const {
    if (!unit.activeInHierarchy() || unit.isDestroyRequested()) return false;
    const EnemyAI* enemy = unit.FindComponent<EnemyAI>();
    return (!enemy || !enemy->Destroyed) && !IsSpared(unit);
}

bool Autopilot::EndangersInnocents(const engine::GameObject& unit, int slot) const {
    const glm::vec3 aim = AimPoint(unit);
    const float reach = HarmRadius(slot);
    for (std::string_view tag : {tags::kCrowd, tags::kFriend}) {
        for (const engine::GameObject* innocent : runtime_.world().FindAllWithTag(tag)) {
            if (innocent != &unit && glm::distance(innocent->transform().position(), aim) < reach)
                return true;
        }
    }
    return false;
}

engine::GameObject* Autopilot::IncomingRocket() const {
    for (engine::GameObject* rocket : runtime_.world().FindAllWithTag(tags::kRPG)) {
        const RPG* flight = rocket->FindComponent<RPG>();
        if (flight && !flight->intercepted() && IsLive(*rocket)) return rocket;
    }
    return nullptr;
}

// A rocket on its way is tapped as soon as it is in view: the tap sends the interceptors after every rocket
// in flight.
bool Autopilot::TapIncomingRocket(engine::GameObject& rocket, const engine::Camera& camera) {
    if (tapBusy_) return false;
    const glm::vec2 screen = Screen();
    const glm::vec3 point = camera.WorldToScreenPoint(rocket.transform().position());
    const glm::vec2 pixel(point);
    if (point.z <= 0.0f || pixel.x < 0.0f || pixel.y < 0.0f || pixel.x > screen.x || pixel.y > screen.y ||
        runtime_.ui().Raycast(pixel)) {
        return false;
    }
    Tap(pixel);
    return true;
}

bool Autopilot::WorthLocking(const engine::GameObject& unit) const {
    return IsLockable(unit) && std::none_of(salvoed_.begin(), salvoed_.end(),
                                            [&](const auto& sent) { return sent.get() == &unit; });
}

bool Autopilot::IsSkipped(const engine::GameObject& unit) const {
    return std::any_of(skipped_.begin(), skipped_.end(),
                       [&](const auto& entry) { return entry.first.get() == &unit; });
}

std::vector<engine::GameObject*> Autopilot::LiveHostiles() const {
    std::vector<engine::GameObject*> hostiles;
    for (std::string_view tag : kHostileTags) {
        for (engine::GameObject* unit : runtime_.world().FindAllWithTag(tag)) {
            if (IsTarget(*unit) && IsLive(*unit)) hostiles.push_back(unit);
        }
    }
    return hostiles;
}

// The current target until it dies or holds out too long; then the live hostile nearest the crosshair on the
// ground, preferring those not given up on.
engine::GameObject* Autopilot::ChooseTarget(engine::Camera& camera) {
    const double now = Now();
    std::erase_if(skipped_, [&](const auto& entry) { return !entry.first || entry.second <= now; });
    if (engine::GameObject* current = target_.get(); current && IsLive(*current)) {
        if (now - targetSince_ < kGiveUpSeconds) return current;
        skipped_.emplace_back(current, now + kSkipSeconds);
    }
    const glm::vec2 crosshair = camera.ViewportToScreenPoint(kCentreViewport);
    engine::GameObject* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (engine::GameObject* unit : LiveHostiles()) {
        const glm::vec3 point = AimPoint(*unit);
        const glm::vec3 under =
            PixelAtHeight(camera, crosshair, point.y).value_or(camera.transform().position());
        float score = glm::distance(glm::vec2(point.x, point.z), glm::vec2(under.x, under.z));
        if (AttacksFriend(*unit)) score -= 1e5f;
        if (IsSkipped(*unit)) score += 1e6f;
        if (score < bestScore) {
            bestScore = score;
            best = unit;
        }
    }
    target_ = best;
    targetSince_ = now;
    return best;
}

// Missiles and rockets for armour and structures, the lock-on missile for aircraft and for groups, the gun
// for the rest; whatever the mission has unlocked.
int Autopilot::ChooseWeapon(const engine::GameObject& unit, const PlayerController& drone,
                            engine::Camera& camera) {
    const std::array<bool, 4> shown = ShownWeapons();
    const WeaponController* rack = drone.gameObject().FindComponent<WeaponController>();
    const int current = rack ? rack->CurrentWeapon : WeaponController::kMachineGun;
    // Locks taken or missiles on their way: the salvo is seen through.
    if (shown[WeaponController::kLockOnMissile] && (drone.LockTarget_count > 0 || Now() < salvoWaitUntil_))
        return WeaponController::kLockOnMissile;
    const bool lockOnReady =
        shown[WeaponController::kLockOnMissile] && Now() >= lockOnBlockedUntil_ && WorthLocking(unit);
    // With the fire control hidden only a lock can bring it back.
    if (!fireButton_) return lockOnReady ? WeaponController::kLockOnMissile : current;
    if (IsHeavy(unit)) {
        if (shown[WeaponController::kRocket]) return WeaponController::kRocket;
        if (shown[WeaponController::kMissile]) return WeaponController::kMissile;
        if (lockOnReady) return WeaponController::kLockOnMissile;
        return current;
    }
    if (lockOnReady) {
        const size_t onScreen = LockableOnScreen(camera).size();
        if (IsAircraft(unit) || onScreen >= kSalvoMinTargets ||
            (current == WeaponController::kLockOnMissile && onScreen > 0))
            return WeaponController::kLockOnMissile;
    }
    // A missile or rocket the mission has just handed over serves against soldiers too, and ends each with
    // one blast where the gun needs dozens of rounds.
    if ((current == WeaponController::kMissile || current == WeaponController::kRocket) &&
        shown[static_cast<size_t>(current)])
        return current;
    return shown[WeaponController::kMachineGun] ? WeaponController::kMachineGun : current;
}

// True when a weapon button was tapped now; until the gap has passed the pilot fights on with what it holds.
bool Autopilot::SwitchTo(int slot, int current) {
    if (slot == current || Now() < nextPress_ || tapBusy_) return false;
    engine::Button* button = weaponButtons_[static_cast<size_t>(slot)];
    if (!button) return false;
    Tap(CentreOf(*button));
    nextPress_ = Now() + kPressGapSeconds;
    return true;
}

// ---- aiming and firing

void Autopilot::Engage(PlayerController& drone, engine::Camera& camera, SmoothMouseLook& look) {
    // An incoming rocket comes before everything: the view slides to it, holding fire, until it can be
    // tapped.
    if (engine::GameObject* rocket = IncomingRocket()) {
        Lift(fire_);
        if (!TapIncomingRocket(*rocket, camera)) Slide(*rocket, WeaponController::kMachineGun, camera, look);
        return;
    }
    engine::GameObject* unit = ChooseTarget(camera);
    if (!unit) {
        Idle();
        return;
    }
    const WeaponController* rack = drone.gameObject().FindComponent<WeaponController>();
    const int current = rack ? rack->CurrentWeapon : WeaponController::kMachineGun;
    if (SwitchTo(ChooseWeapon(*unit, drone, camera), current)) {
        Lift(fire_);
        return;
    }
    if (Zoom(look, *unit, current)) return;
    if (current == WeaponController::kLockOnMissile) {
        LockAndSalvo(drone, camera, look);
        return;
    }
    const Aim aim = Measure(*unit, current, camera);
    Slide(*unit, current, camera, look);
    Fire(drone, current,
         aim.inFront && glm::length(aim.offset) <= kOnTargetPixels && !EndangersInnocents(*unit, current));
}

// The gun scatters its rounds by angle, so from the zoomed-in height far more of them find a soldier. The
// zoom button toggles, and every flight and camera move brings the normal height back; the pilot zooms in
// again whenever the view is higher than the zoomed height. Lock-on taps need only the unit in sight, at
// either height. An aircraft flying near or above the zoomed height would be out of sight from there: for it
// the view stays, or goes back, up.
bool Autopilot::Zoom(const SmoothMouseLook& look, const engine::GameObject& unit, int slot) {
    const GameManager* manager = GameManager::instance.get();
    if (!manager) return false;
    const bool zoomed = look.FOV <= manager->ZoomFov + kZoomToleranceUnits;
    const bool inSight = AimPoint(unit).y < manager->ZoomFov - kZoomClearanceUnits;
    const bool wanted = inSight && (zoomed || slot != WeaponController::kLockOnMissile);
    if (zoomed == wanted) {
        zoomTaps_ = 0;
        return false;
    }
    // A zoom button that does nothing is left alone after a couple of tries.
    if (!zoomButton_ || zoomTaps_ >= kZoomTaps || Now() < nextPress_ || tapBusy_) return false;
    ++zoomTaps_;
    Tap(CentreOf(*zoomButton_));
    nextPress_ = Now() + kPressGapSeconds;
    Lift(fire_);
    return true;
}

glm::vec2 Autopilot::AimPixel(int slot, const engine::Camera& camera) const {
    return camera.ViewportToScreenPoint(
        slot == WeaponController::kMissile ? PlayerController::kAimViewportPoint : kCentreViewport);
}

Autopilot::Aim Autopilot::Measure(const engine::GameObject& unit, int slot,
                                  const engine::Camera& camera) const {
    const glm::vec3 screen = camera.WorldToScreenPoint(AimPoint(unit));
    return {glm::vec2(screen) - AimPixel(slot, camera), screen.z > 0.0f};
}

// Closed loop: the finger asks for a share of the way that is left, measured afresh every frame on the
// ground at the target's height, so the view's own lag and the target's walk are corrected as they show.
void Autopilot::Slide(engine::GameObject& unit, int slot, const engine::Camera& camera,
                      const SmoothMouseLook& look) {
    const glm::vec3 point = AimPoint(unit);
    const std::optional<glm::vec3> under = PixelAtHeight(camera, AimPixel(slot, camera), point.y);
    if (!under || look.sensitivityAmt <= 0.0f) return;
    // The camera slides without turning, so the view must travel exactly the ground distance left, plus the
    // way a walking target makes meanwhile: without that the crosshair would trail it by its speed over the
    // aim rate.
    const glm::vec2 ground(point.x, point.z);
    const glm::vec2 walked = tracked_.get() == &unit ? ground - trackedAt_ : glm::vec2(0.0f);
    tracked_ = &unit;
    trackedAt_ = ground;
    const glm::vec2 travel = ground - glm::vec2(under->x, under->z);
    const float share = std::min(1.0f, kAimRatePerSecond * runtime_.clock().unscaledDeltaTime());
    const glm::vec2 wanted = travel * share + walked;
    if (glm::length(travel) < kAimDeadbandUnits && glm::length(walked) < kAimDeadbandUnits * share) return;
    // Dragging right moves the view toward +X, dragging up (pixels decreasing) toward +Z.
    const glm::vec2 gain = look.ViewUnitsPerDragPixel();
    glm::vec2 step = glm::vec2(wanted.x / gain.x, -wanted.y / gain.y);
    if (const float length = glm::length(step); length > kMaxFingerStepPixels)
        step *= kMaxFingerStepPixels / length;

    const glm::vec2 screen = Screen();
    const glm::vec2 boxMin = glm::vec2(kDragBox.x, kDragBox.y) * screen;
    const glm::vec2 boxMax = glm::vec2(kDragBox.z, kDragBox.w) * screen;
    auto usable = [&](glm::vec2 p) {
        return p.x >= boxMin.x && p.y >= boxMin.y && p.x <= boxMax.x && p.y <= boxMax.y &&
               !runtime_.ui().Raycast(p);
    };
    if (!drag_.down) {
        // A new stroke starts on the far side of the box, to leave room for the way ahead.
        const glm::vec2 centre = (boxMin + boxMax) * 0.5f;
        const glm::vec2 along = glm::length(step) > 0.0f ? glm::normalize(step) : glm::vec2(0.0f);
        glm::vec2 start = centre - along * (boxMax - boxMin) * 0.4f;
        if (!usable(start)) start = centre;
        if (usable(start)) Press(drag_, start);
        return;
    }
    const glm::vec2 next = drag_.position + step;
    if (!usable(next)) {
        Lift(drag_);
        return;
    }
    runtime_.input().Push({engine::InputEvent::Kind::TouchMove, drag_.id, next, {}});
    drag_.position = next;
}

// The gun fires while the fire button is held on target; missiles and rockets take one press per shot.
void Autopilot::Fire(const PlayerController& drone, int slot, bool onTarget) {
    engine::Button* button = fireButton_;
    if (!button) {
        Lift(fire_);
        return;
    }
    const WeaponLauncher* launcher = WeaponLauncher::instance.get();
    if (slot == WeaponController::kMachineGun) {
        // An empty magazine refills by itself; pressing on meanwhile would only rattle the button.
        if (!onTarget || (launcher && launcher->Lock)) {
            Lift(fire_);
        } else if (!fire_.down) {
            Press(fire_, CentreOf(*button));
        } else if (!drone.shoot) {
            // Every reload step releases the trigger inside the drone although the finger stays down: lift
            // it and press again.
            Lift(fire_);
        }
        return;
    }
    Lift(fire_);
    const double now = Now();
    if (onTarget && now >= nextHeavyShot_ && !tapBusy_) {
        Tap(CentreOf(*button));
        nextHeavyShot_ = now + kHeavyShotGapSeconds;
    }
}

std::vector<engine::GameObject*> Autopilot::LockableOnScreen(const engine::Camera& camera) const {
    const glm::vec2 screen = Screen();
    const glm::vec2 centre = screen * 0.5f;
    std::vector<std::pair<float, engine::GameObject*>> found;
    for (engine::GameObject* unit : LiveHostiles()) {
        if (!WorthLocking(*unit)) continue;
        const glm::vec3 point = camera.WorldToScreenPoint(AimPoint(*unit));
        const glm::vec2 pixel(point);
        const glm::vec2 margin = screen * kTapMargin;
        if (point.z <= 0.0f || pixel.x < margin.x || pixel.y < margin.y || pixel.x > screen.x - margin.x ||
            pixel.y > screen.y - margin.y || runtime_.ui().Raycast(pixel)) {
            continue;
        }
        found.emplace_back(glm::distance(pixel, centre), unit);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<engine::GameObject*> units;
    for (const auto& [distance, unit] : found)
        units.push_back(unit);
    return units;
}

// Tap the lockable units in view up to the drone's limit, then press fire for the salvo and let it land.
void Autopilot::LockAndSalvo(const PlayerController& drone, engine::Camera& camera,
                             const SmoothMouseLook& look) {
    Lift(fire_);
    const double now = Now();
    if (now < salvoWaitUntil_ || tapBusy_) return;
    const int locks = drone.LockTarget_count;
    if (lockTapsUnanswered_ > 0 && locks > locksAtLastTap_) lockTapsUnanswered_ = 0;
    if (lockTapsUnanswered_ >= kLockTapsBeforePause) {
        lockTapsUnanswered_ = 0;
        lockOnBlockedUntil_ = now + kLockOnPauseSeconds;
        return;
    }
    const int limit = ProfileStore(runtime_.store()).GetInt(profile_keys::kTargetsValue);
    const std::vector<engine::GameObject*> lockable = LockableOnScreen(camera);
    if (locks > 0 && (locks >= limit || lockable.empty())) {
        // The fire control may come back only now that something is locked; wait for it.
        if (fireButton_) {
            Lift(drag_);
            Tap(CentreOf(*fireButton_));
            salvoed_.insert(salvoed_.end(), drone.Target.begin(), drone.Target.end());
            salvoWaitUntil_ = now + locks * 1.0 + kSalvoSettleSeconds;
        }
        return;
    }
    if (!lockable.empty()) {
        Lift(drag_);
        Tap(glm::vec2(camera.WorldToScreenPoint(AimPoint(*lockable.front()))));
        locksAtLastTap_ = locks;
        ++lockTapsUnanswered_;
        return;
    }
    if (engine::GameObject* unit = target_.get())
        Slide(*unit, WeaponController::kLockOnMissile, camera, look);
}
