#pragma once
// RectMask: the graphics under its object (itself and every child, grandchild ...) are drawn and
// take pointer hits only inside its rect on the screen. Masks nest: an element under two masks
// shows where both rects overlap. Used where a list holds more than its panel shows (the menu's
// carousels), so cards slide out of sight at the panel's edge instead of running off the screen.
// No scene fields; disabling the component stops the clipping.
#include "engine/scene/component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
