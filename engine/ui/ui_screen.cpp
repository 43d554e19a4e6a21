/*
 * Holds the screen size and the world projection as process-wide state behind function-local
 * statics, so they can be set or read at any point of startup.
 */
#include "engine/ui/ui_screen.h"

#include "engine/scene/log.h"

namespace engine {
namespace {

Vec2& screenSize() {
  static Vec2 size{1280, 720};
  return size;
}

UiScreen::WorldToScreen& projection() {
  static UiScreen::WorldToScreen p;
  return p;
}

}  // namespace

Vec2 UiScreen::size() { return screenSize(); }

void UiScreen::setSize(Vec2 pixels) {
  // Written as a negated test so that NaN, which fails every comparison, is refused too.
  if (!(pixels.x >= 1 && pixels.y >= 1)) {
    log::warn("UI: screen size {} x {} refused; keeping {} x {}", pixels.x, pixels.y, screenSize().x, screenSize().y);
    return;
  }
  screenSize() = pixels;
}

void UiScreen::setWorldToScreen(WorldToScreen p) { projection() = std::move(p); }

// The first test matters: calling an empty std::function throws, so without a projection this
// returns false and leaves `screen` untouched.
bool UiScreen::worldToScreen(Vec3 world, Vec2& screen) { return projection() && projection()(world, screen); }

bool UiScreen::canProjectWorld() { return static_cast<bool>(projection()); }

}  // namespace engine
