/*
 * Describes the three facility components to the registry: each class under a name, with the
 * public members to be reached by name.
 */
#include "engine/facilities/facility_classes.h"

#include "engine/facilities/camera_shaker.h"
#include "engine/facilities/camera_view_switcher.h"
#include "engine/facilities/off_screen_indicator.h"
#include "engine/reflect/registry.h"
#include "engine/ui/image.h"

namespace engine {

void RegisterFacilityClasses(Registry& registry) {
    // The strings are separate from the C++ identifiers: renaming a member leaves its registered
    // name as it was, and a new member stays unknown to the registry until it is added here.
    registry.Class<CameraShaker>("CameraShaker")
        .Field("positionInfluence", &CameraShaker::positionInfluence)
        .Field("rotationInfluence", &CameraShaker::rotationInfluence);
    // NextView is registered as a method, so it can be called by name as well as by the key.
    registry.Class<CameraViewSwitcher>("CameraViewSwitcher")
        .Field("key", &CameraViewSwitcher::key)
        .Field("views", &CameraViewSwitcher::views)
        .Method("NextView", &CameraViewSwitcher::NextView);
    registry.Class<OffScreenIndicator>("OffScreenIndicator")
        .Field("targetImage", &OffScreenIndicator::targetImage)
        .Field("pointerImage", &OffScreenIndicator::pointerImage)
        .Field("useCircle", &OffScreenIndicator::useCircle)
        .Field("radius", &OffScreenIndicator::radius)
        .Field("margin", &OffScreenIndicator::margin)
        .Field("rotationOffset", &OffScreenIndicator::rotationOffset);
}

}  // namespace engine
