/*
 * Each late update projects the actor's position to the screen, lets Place decide between marker
 * and pointer, moves the chosen image and then switches the two on or off. Place only computes,
 * from its arguments and the public settings. The last result is kept so that the events are
 * raised on a change, not every frame.
 */
#include "engine/facilities/off_screen_indicator.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Touches the object only when its state differs, so calling this every frame does not activate it
// again and again.
void Show(Image* image, bool shown) {
    if (image && image->gameObject().activeSelf() != shown) image->gameObject().SetActive(shown);
}

void PutAt(Image* image, glm::vec2 pixel, float angleDegrees) {
    if (!image) return;
    Transform& place = image->transform();
    if (RectTransform* rect = image->gameObject().FindComponent<RectTransform>()) {
        rect->SetScreenPosition(pixel);
    }
    place.SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, angleDegrees));
}

}  // namespace

OffScreenIndicator::Placement OffScreenIndicator::Place(const glm::vec3& projected,
                                                        const glm::vec2& screen) const {
    Placement placement;
    const glm::vec2 pixel(projected);
    const bool inFront = projected.z > 0.0f;
    if (inFront && pixel.x >= 0.0f && pixel.x <= screen.x && pixel.y >= 0.0f && pixel.y <= screen.y) {
        placement.onScreen = true;
        placement.pixel = pixel;
        return placement;
    }
    const glm::vec2 centre = screen * 0.5f;
    // Behind the camera the projection mirrors the point through the centre; undo that so the arrow points
    // to the side the actor is really on.
    glm::vec2 direction = inFront ? pixel - centre : centre - pixel;
    // Only a point behind the camera can get here with almost no direction, since one in front at
    // the centre is on screen. Normalizing a zero vector would give NaN.
    if (glm::dot(direction, direction) < 1e-6f)
        direction = glm::vec2(0.0f, screen.y);  // straight behind: down
    direction = glm::normalize(direction);
    if (useCircle) {
        placement.pixel = centre + direction * (radius * std::min(screen.x, screen.y));
    } else {
        // At least 1 pixel, so a margin wider than half the screen cannot turn the pointer to the
        // opposite side.
        const glm::vec2 half = glm::max(centre - glm::vec2(margin), glm::vec2(1.0f));
        const float scaleX = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : INFINITY;
        const float scaleY = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : INFINITY;
        // The nearer border wins. On a 1920x1080 screen with margin 40, half is (920, 500);
        // direction (0.6, 0.8) gives scales of about 1533 and 625, so the pointer sits at (1335,
        // 1040) on the bottom border. A direction along one axis has an infinite scale for the
        // other.
        placement.pixel = centre + direction * std::min(scaleX, scaleY);
    }
    // Pixels are y down; the turn is counter-clockwise from up on screen.
    placement.angleDegrees = glm::degrees(std::atan2(-direction.x, -direction.y)) + rotationOffset;
    return placement;
}

void OffScreenIndicator::LateUpdate() {
    Camera* camera = Camera::main(runtime());
    if (!camera) return;
    const Placement placement =
        Place(camera->WorldToScreenPoint(transform().position()), camera->screenSize());
    Image* target = targetImage.get();
    Image* pointer = pointerImage.get();
    // The image is moved before it is shown, so it does not appear at its old place.
    if (placement.onScreen) {
        PutAt(target, placement.pixel, 0.0f);
    } else {
        PutAt(pointer, placement.pixel, placement.angleDegrees);
    }
    Show(target, placement.onScreen);
    Show(pointer, !placement.onScreen);
    // The first update after a start or a disable has nothing to compare with, so it raises
    // neither event.
    if (known_ && placement.onScreen != onScreen_) (placement.onScreen ? OnEnterView : OnLeaveView).Raise();
    onScreen_ = placement.onScreen;
    known_ = true;
}

void OffScreenIndicator::OnDisable() {
    Show(targetImage.get(), false);
    Show(pointerImage.get(), false);
    known_ = false;
}

}  // namespace engine
