#pragma once
// The screen as the UI sees it: its size in pixels and, for world-space canvases, how a world
// point lands on it.
//
// Whoever owns the window (the render backend, or a test) sets these; the UI never reads the
// window itself. The size defaults to 1280 x 720; without a projection, world-space canvases are
// drawn by the renderer but take no pointer input.
#include <functional>

#include "engine/scene/math.h"

namespace engine {

struct UiScreen {
  static Vec2 size();
  // Sizes below one pixel are refused (logged) and the old size is kept.
  static void setSize(Vec2 pixels);

  // Projects a world point to screen pixels (bottom-left origin); false when it is behind the
  // camera. Set by the renderer from the camera that draws world-space UI.
  using WorldToScreen = std::function<bool(Vec3 world, Vec2& screen)>;
  static void setWorldToScreen(WorldToScreen projection);
  static bool worldToScreen(Vec3 world, Vec2& screen);
  static bool canProjectWorld();
};

}  // namespace engine
