#pragma once
// RectMask: clips the drawing and the pointer hits of the object's children to its rectangle.
#include "engine/ui/UiBehaviour.h"

namespace engine {

class RectMask final : public UiBehaviour {};

}  // namespace engine
