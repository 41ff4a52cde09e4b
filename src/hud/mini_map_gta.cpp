/*
 * Projects each target through the camera into a view rectangle and places one of its two icons
 * there. Update handles the targets one after another, using dummyIcon as a shared scratch object
 * that turns the current target's yaw into a screen rotation. PlaceInArea then decides between the
 * inner and the edge icon and clamps the position.
 */
#include "hud/mini_map_gta.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {

// Switches the whole object, whereas ShowImage below switches only the image component. Update
// uses the first for inside or outside and the second for whether the target is active, so an icon
// appears only when both allow it.
void ShowObject(engine::Image* image, bool shown) {
    if (image) image->gameObject().SetActive(shown);
}

void ShowImage(engine::Image* image, bool shown) {
    if (image) image->SetEnabled(shown);
}

void PutAt(engine::Image* image, glm::vec2 anchored, const engine::Image* heading) {
    if (!image) return;
    engine::Transform& place = image->transform();
    // Keeps the icon's own z, so its depth does not change as it moves.
    place.SetLocalPosition(glm::vec3(anchored, place.localPosition().z));
    if (heading) place.SetRotation(heading->transform().rotation());
}

}  // namespace

// Works in fractions of the area, with the origin at its centre. For local (150, 20) and size
// (200, 100) the ratio is (0.75, 0.2): x exceeds 0.5, so the point is outside and x is clamped,
// giving (100, 20).
MiniMapGTA::AreaPlacement MiniMapGTA::PlaceInArea(glm::vec2 local, glm::vec2 size) {
    const glm::vec2 ratio = local / size;
    AreaPlacement placement;
    placement.outside = std::abs(ratio.x) > 0.5f || std::abs(ratio.y) > 0.5f;
    placement.anchored = glm::clamp(ratio, glm::vec2(-0.5f), glm::vec2(0.5f)) * size;
    return placement;
}

void MiniMapGTA::Awake() {
    miniMapRect = gameObject().FindComponent<engine::RectTransform>();
}

void MiniMapGTA::Start() {
    if (const engine::RectTransform* rect = miniMapRect.get()) {
        mmScale = rect->size() * glm::vec2(rect->transform().localScale());
        mmInitialPosition = rect->anchoredPosition();
    }
}

void MiniMapGTA::Update() {
    for (const targetObjects& target : targets) {
        engine::Image* icon = target.icon.get();
        engine::Image* outside = target.outScreenIcon.get();
        const engine::Transform* tracked = target.transform.get();
        // An entry whose target is gone stays in the list, with both icons switched off.
        if (!tracked) {
            ShowObject(icon, false);
            ShowObject(outside, false);
            continue;
        }
        // A disabled target keeps its icons moving but hidden, so they are in place the moment it returns.
        const bool visible = tracked->gameObject().activeInHierarchy();
        ShowImage(icon, visible);
        ShowImage(outside, visible);

        const glm::vec3 position = tracked->position();
        engine::Image* heading = dummyIcon.get();
        if (heading) {
            engine::Transform& dummy = heading->transform();
            // Ground x and z become the map's x and y. The dummy is overwritten for each target,
            // so its rotation must be used before the loop moves on.
            dummy.SetLocalPosition(glm::vec3(position.x, position.z, dummy.localPosition().z));
            // The yaw is negated as it becomes a turn about z: a yaw of 90 gives -90.
            dummy.SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, -tracked->eulerAngles().y));
        }

        const engine::Camera* camera = mainCamera.get();
        const engine::RectTransform* area = viewArea.get();
        if (!camera || !area) continue;
        const glm::vec2 size = area->size();
        const glm::vec2 local = area->ScreenToLocal(glm::vec2(camera->WorldToScreenPoint(position)));
        // An area without extent, or one turned edge-on, gives no point to place an icon at.
        if (!(size.x > 0.0f && size.y > 0.0f) || !std::isfinite(local.x) || !std::isfinite(local.y)) continue;

        const AreaPlacement placement = PlaceInArea(local, size);
        // Only the icon about to be shown is moved; the other is switched off below, and a null
        // icon is skipped.
        engine::Image* shown = placement.outside ? outside : icon;
        PutAt(shown, placement.anchored, heading);
        ShowObject(outside, placement.outside);
        ShowObject(icon, !placement.outside);
    }
}
