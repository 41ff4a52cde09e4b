#include "engine/scene/scenes.h"

namespace engine {

void Scenes::FinishFrame() {}

}  // namespace engine
