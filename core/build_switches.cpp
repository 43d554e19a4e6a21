/*
 * Each switch acts once, from its create or start hook, either deactivating its own object or, for
 * Quit, asking the runtime to quit. Nothing here turns an object back on, and a flag set after its
 * hook has run changes nothing.
 */
#include "core/build_switches.h"

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"

namespace game {

void PCOnly::onCreate() { object().setActive(false); }

void PlatformDependentActivation::fields(engine::Fields& f) {
  f("android", android);
  f("ios", ios);
}

void PlatformDependentActivation::onCreate() {
  if (!android) object().setActive(false);
}

void Switch::fields(engine::Fields& f) {
  f("availableOnlyForSwitch", availableOnlyForSwitch);
  f("disableForSwitch", disableForSwitch);
}

void Switch::onStart() {
  if (availableOnlyForSwitch) object().setActive(false);
}

void China::fields(engine::Fields& f) {
  f("availableOnlyInChina", availableOnlyInChina);
  f("disableForChina", disableForChina);
}

void China::onStart() {
  if (availableOnlyInChina) object().setActive(false);
}

void Quit::onStart() { runtime().quit(); }

}  // namespace game
