#pragma once
// Clips the children of its object to its rectangle: outside it they are neither drawn nor hit (a scroll
// view's viewport).
#include "engine/object/behaviour.h"

namespace engine {

class RectMask final : public Behaviour {};

}  // namespace engine
