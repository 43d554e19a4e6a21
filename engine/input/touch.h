#pragma once
// One finger on the screen, as the game reads it each frame.
//
// Positions are pixels from the bottom-left corner of the screen (so the viewport point is
// x / width, y / height). A finger's phase moves on frame by frame: Began on the frame it touches,
// then Moved or Stationary while it stays, then Ended (or Canceled) on the frame it lifts; the
// frame after that it is gone.
#include "engine/scene/math.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vec2 position{};       // pixels, bottom-left origin
  Vec2 rawPosition{};    // as the device reported it (the same as position here)
  Vec2 deltaPosition{};  // pixels moved since the previous frame
  float deltaTime = 0;   // real seconds since this touch last changed
  int tapCount = 1;      // 2 for the second of two quick taps at the same spot, and so on
  TouchPhase phase = TouchPhase::Began;
};

// Finger id of the touch the mouse's left button makes when mouse emulation is on (Input).
inline constexpr int kMouseFingerId = -1;

}  // namespace engine
