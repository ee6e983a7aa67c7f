#pragma once
// InputCharBox: marks one input box of the playing bar; the box is a button whose click opens the
// guess input (wired by the playing bar). No state and no behaviour of its own.
#include "engine/core/Component.h"

namespace game {

class InputCharBox : public engine::Component {};

}  // namespace game
