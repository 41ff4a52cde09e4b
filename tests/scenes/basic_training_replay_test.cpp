// Basic Training played by touch alone, the way a new player meets it: the briefing is tapped through, the
// view is aimed by dragging, FIRE is held for the machine gun and tapped for the missile and the rocket, each
// new weapon is taken when the screen asks for it, and three units are locked for the lock-on salvo. The
// mission must be won with a kill by every weapon.
#include <glm/glm.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "player/player_controller.h"
#include "player/weapon_controller.h"
#include "scenes/scene_fixture.h"

namespace {

using Kind = engine::InputEvent::Kind;

constexpr const char* kBriefing = "/Mission/Menus/Briefing";
constexpr const char* kNext = "/Mission/Menus/Briefing/Window/Next";
constexpr const char* kContinue = "/Mission/Menus/Briefing/Window/Continue";
constexpr const char* kMessage = "/Mission/Menus/Briefing/Window/Message";
constexpr const char* kPlayControls = "/Mission/Menus/PlayControls";
constexpr const char* kHint = "/Mission/Menus/PlayControls/Hint";
constexpr const char* kFire = "/Mission/Drone/WeaponHud/Fire";
constexpr const char* kWeapon = "/Mission/Drone/WeaponHud/Weapon";
constexpr const char* kAccomplished = "/Mission/Menus/Accomplished";
constexpr const char* kRig = "/Mission/Drone/CameraRig";

constexpr int kDragFinger = 1;
constexpr int kFireFinger = 2;
constexpr int kTapFinger = 3;
// Pixels, per axis: longer offsets are covered in several strokes.
constexpr float kLongestStroke = 300.0f;
// Pixels a walking soldier covers while one stroke is drawn and the view settles.
constexpr float kWalkSlack = 20.0f;
// Strokes shorter than this start close enough to the aim point for the perspective to matter little.
constexpr float kNearStroke = 160.0f;
// Drags start here, clear of every control.
constexpr glm::vec2 kDragStart{900.0f, 420.0f};
// Where each weapon's shot lands on the screen, as a share of it: the gun and the rocket fly along the view,
// the missile seeks the aim marker 40% up from the bottom.
constexpr glm::vec2 kAlongView{0.5f, 0.5f};
constexpr glm::vec2 kMissileMark{0.5f, 0.6f};

class BasicTrainingReplay : public SceneFixture {
  protected:
    void Touch(Kind kind, int finger, glm::vec2 at) { runtime->input().Push({kind, finger, at, {}}); }
    glm::vec2 CentreOf(const std::string& path) {
        const auto* rect = At(path)->FindComponent<engine::RectTransform>();
        const glm::vec4 bounds = rect->ScreenBounds();
        return {(bounds.x + bounds.z) * 0.5f, (bounds.y + bounds.w) * 0.5f};
    }
    void TapAt(glm::vec2 at) {
        Touch(Kind::TouchDown, kTapFinger, at);
        Frames(2);
        Touch(Kind::TouchUp, kTapFinger, at);
        Frames(2);
    }
    void TapControl(const std::string& path) {
        ASSERT_TRUE(Shown(path)) << path << " is not on screen to tap";
        TapAt(CentreOf(path));
    }
    std::string TextOf(const std::string& path) {
        engine::GameObject* object = At(path);
        const auto* text = object ? object->FindComponentInChildren<engine::Text>(true) : nullptr;
        return text ? text->text : std::string();
    }
    engine::Camera& Camera() {
        return *At(std::string(kRig) + "/Main Camera")->FindComponent<engine::Camera>();
    }
    glm::vec2 Pixel(const EnemyAI& unit) {
        return glm::vec2(
            Camera().WorldToScreenPoint(unit.transform().position() + glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    glm::vec2 ScreenShare(glm::vec2 share) { return share * glm::vec2(runtime->input().screenSize()); }

    /// One drag stroke that moves the view by `offset` pixels: with the view held 1:1 under the finger, the
    /// unit that sits `offset` away from the aim point ends on it.
    void Drag(glm::vec2 offset) {
        constexpr int kSteps = 8;
        Touch(Kind::TouchDown, kDragFinger, kDragStart);
        Frames(1);
        for (int i = 1; i <= kSteps; ++i) {
            Touch(Kind::TouchMove, kDragFinger, kDragStart + offset * (static_cast<float>(i) / kSteps));
            Frames(1);
        }
        Touch(Kind::TouchUp, kDragFinger, kDragStart + offset);
        Frames(1);
        Seconds(0.4f);
    }
    /// Drags until the unit sits within `tolerance` pixels of `aim`; false when it never does.
    bool AimAt(const EnemyAI& unit, glm::vec2 aim, float tolerance = 14.0f) {
        for (int tries = 0; tries < 12 && !unit.Destroyed; ++tries) {
            const glm::vec2 offset = Pixel(unit) - aim;
            if (glm::length(offset) < tolerance) return true;
            const glm::vec2 stroke =
                glm::clamp(offset, glm::vec2(-kLongestStroke), glm::vec2(kLongestStroke));
            Drag(stroke);
            // A stroke near the aim point (where the view's scale is the one the drag is measured at) should
            // leave little of the way it was meant to cover, beyond what the unit walked meanwhile.
            if (glm::length(offset) > kWalkSlack && glm::length(offset) < kNearStroke)
                leftOver.push_back((glm::length(Pixel(unit) - aim) - kWalkSlack) / glm::length(offset));
        }
        return glm::length(Pixel(unit) - aim) < tolerance;
    }

    std::vector<EnemyAI*> LiveUnitsOf(const std::string& group) {
        std::vector<EnemyAI*> units;
        for (EnemyAI* unit : At(group)->FindComponentsInChildren<EnemyAI>())
            if (!unit->Destroyed) units.push_back(unit);
        return units;
    }

    void ReadTheBriefing() {
        // The scene is saved with the briefing up; its first frame hides it for the intro flight.
        Frames(2);
        ASSERT_FALSE(Shown(kBriefing));
        ASSERT_TRUE(RunUntil([&] { return Shown(kBriefing); }, 15.0f)) << "the intro flight never ended";
        EXPECT_FALSE(Shown(kFire)) << "FIRE is on screen during the intro and briefing";
        Seconds(0.3f);
        // A tap finishes the page being typed at once.
        TapAt({640.0f, 200.0f});
        const std::string finished = TextOf(kMessage);
        Seconds(0.5f);
        EXPECT_EQ(TextOf(kMessage), finished) << "the page went on typing after the tap";
        EXPECT_TRUE(Shown(kNext)) << "a completed page offers to go on";
        for (int page = 0; page < 8 && !Shown(kContinue); ++page) {
            TapAt({640.0f, 200.0f});
            Seconds(0.2f);
        }
        ASSERT_TRUE(Shown(kContinue));
        TapControl(kContinue);
        ASSERT_TRUE(RunUntil([&] { return Shown(kFire) && SmoothMouseLook::start; }, 15.0f))
            << "the drone was never handed back";
        EXPECT_TRUE(GameManager::StartMission);
    }

    /// Takes the weapon the screen asks for, once the flight to the new group has landed.
    void TakeWeapon(int slot, const std::string& group) {
        const std::string button = kWeapon + std::to_string(slot);
        ASSERT_TRUE(RunUntil([&] { return Shown(kHint) && Shown(button); }, 3.0f)) << "no word of the unlock";
        EXPECT_NE(TextOf(kHint).find("TAP"), std::string::npos) << TextOf(kHint);
        ASSERT_TRUE(RunUntil(
            [&] {
                auto* look = At(kRig)->FindComponent<SmoothMouseLook>();
                return look->enabled() && !LiveUnitsOf(group).empty();
            },
            10.0f))
            << "the aim never came back after the flight";
        EXPECT_TRUE(Shown(kFire)) << "aim and fire come back with the landing";
        TapControl(button);
        EXPECT_EQ(At("/Mission/Drone/CameraRig/Main Camera/Fighter")
                      ->FindComponent<WeaponController>()
                      ->CurrentWeapon,
                  slot);
    }

    /// Holds FIRE on each unit of the group until it falls.
    void GunDown(const std::string& group) {
        for (int attempt = 0; attempt < 40 && !LiveUnitsOf(group).empty(); ++attempt) {
            EnemyAI* unit = LiveUnitsOf(group).front();
            if (!AimAt(*unit, ScreenShare(kAlongView), 10.0f)) continue;
            const glm::vec2 fire = CentreOf(kFire);
            Touch(Kind::TouchDown, kFireFinger, fire);
            Seconds(0.6f);
            Touch(Kind::TouchUp, kFireFinger, fire);
            Frames(2);
        }
    }

    /// Taps FIRE on each unit of the group (one shot per tap, leaving a second after it) until it falls.
    void ShootDown(const std::string& group, glm::vec2 aimShare) {
        for (int attempt = 0; attempt < 30 && !LiveUnitsOf(group).empty(); ++attempt) {
            EnemyAI* unit = LiveUnitsOf(group).front();
            if (!AimAt(*unit, ScreenShare(aimShare))) continue;
            TapControl(kFire);
            Seconds(2.2f);
        }
    }

    std::vector<float> leftOver;
};

TEST_F(BasicTrainingReplay, ByTouchAloneEveryWeaponHasItsTurnAndTheMissionIsWon) {
    Open(3);
    ReadTheBriefing();

    GunDown("/Group1");
    ASSERT_EQ(GameManager::Total_Kills, 3) << "the machine gun did not clear the first range";

    TakeWeapon(WeaponController::kMissile, "/Group2");
    ShootDown("/Group2", kMissileMark);
    ASSERT_EQ(GameManager::Total_Kills, 6) << "the missiles did not clear the second range";

    TakeWeapon(WeaponController::kRocket, "/Group3");
    ShootDown("/Group3", kAlongView);
    ASSERT_EQ(GameManager::Total_Kills, 9) << "the rockets did not clear the third range";

    TakeWeapon(WeaponController::kLockOnMissile, "/Group4");
    EXPECT_FALSE(Shown(kFire)) << "the lock-on fires only once something is locked";
    auto* drone = PlayerController::instance.get();
    for (EnemyAI* unit : LiveUnitsOf("/Group4")) {
        if (drone->LockTarget_count == 3) break;
        const glm::vec3 onScreen = Camera().WorldToScreenPoint(unit->transform().position());
        if (onScreen.z <= 0.0f || onScreen.x < 250.0f || onScreen.x > 1080.0f || onScreen.y < 120.0f ||
            onScreen.y > 640.0f) {
            continue;
        }
        TapAt(Pixel(*unit));
    }
    if (drone->LockTarget_count < 3) {
        // Some of the column is off screen: bring its middle into view and tap again.
        AimAt(*LiveUnitsOf("/Group4").back(), ScreenShare(kAlongView), 40.0f);
        for (EnemyAI* unit : LiveUnitsOf("/Group4")) {
            if (drone->LockTarget_count == 3) break;
            if (!unit->Registered) TapAt(Pixel(*unit));
        }
    }
    EXPECT_EQ(drone->LockTarget_count, 3) << "three targets could not be locked by tapping";
    ASSERT_TRUE(RunUntil([&] { return Shown(kFire); }, 1.0f));
    TapControl(kFire);

    ASSERT_TRUE(RunUntil([&] { return Shown(kAccomplished); }, 15.0f)) << "the mission was not won";
    EXPECT_GE(GameManager::Bullet_kills, 1);
    EXPECT_GE(GameManager::Messile_Kills, 1);
    EXPECT_GE(GameManager::Rocket_Kills, 1);
    EXPECT_GE(GameManager::TMessile_Kills, 1);
    // The view followed the finger near 1:1: one stroke of the offset's length put the unit on the aim
    // point, give or take the unit's walk and the view's perspective.
    ASSERT_GE(leftOver.size(), 5u);
    EXPECT_LT(*std::max_element(leftOver.begin(), leftOver.end()), 0.15f);
    EXPECT_EQ(ErrorsInLog(), "");
}

}  // namespace
