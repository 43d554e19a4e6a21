/*
 * Moves the player between fixed points of the open world and carries their place from one visit
 * to the next. Both components find the player by tag, write its transform directly and end a ride
 * through GameControl. Timed steps run as routines beside the frame updates, and the flags `can`
 * and `set` tell the other methods how far those have got. In SaveLocation, x, y and z are the
 * working copy: Restore fills them, onUpdate refreshes them and onDisable stores them.
 */
#include "scenes/open_world_travel.h"

#include <cmath>

#include "engine/data/fields.h"
#include "engine/platform/persistence.h"
#include "engine/platform/preferences.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "engine/vehicle/driving_hud.h"
#include "scenes/game_control.h"

namespace game {
namespace {

// Caches the reference in `con`, so the scene is searched again only while that is empty. The
// result can be null, hence the test at the callers.
GameControl* SceneControl(engine::Ref<GameControl>& con, engine::Runtime& runtime) {
  if (!con) con = runtime.findObjectOfType<GameControl>();
  return con.get();
}

}  // namespace

// ---------------------------------------------------------------- fast travel

void FastTravel::fields(engine::Fields& f) { f("postion", postion); }

void FastTravel::onStart() {
  player = runtime().findWithTag("Player");
  if (!G) G = engine::DrivingHud::find();
}

void FastTravel::Travel() {
  // A second tap during the lock returns here, before it moves anything or starts another Unlock.
  if (!can) return;
  if (!player) player = runtime().findWithTag("Player");
  if (player && postion) player->transform().setPosition(postion->transform().position());
  if (!G) G = engine::DrivingHud::find();
  if (G) G->setBigMap(false);
  startRoutine(Unlock());
  can = false;
  if (GameControl* c = SceneControl(con, runtime())) c->GetOutVehicle2();
}

engine::Routine FastTravel::Unlock() {
  co_await engine::wait::seconds(kLockSeconds);
  can = true;
}

// ---------------------------------------------------------------- saved position

void SaveLocation::fields(engine::Fields& f) {
  f("x", x);
  f("y", y);
  f("z", z);
  f("placebox", placebox);
}

void SaveLocation::onStart() {
  player = runtime().findWithTag("Player");
  startRoutine(Restore());
}

engine::Routine SaveLocation::Restore() {
  engine::PreferenceStore& prefs = engine::plainPrefs();
  auto load = [&](const char* key, float& into) {
    if (!prefs.hasKey(key)) return;
    const float v = prefs.getFloat(key, into);
    // A position that went wrong once (a value that is no number) would lose the player for good.
    if (std::isfinite(v)) into = v;
    else engine::log::warn("SaveLocation: the stored \"{}\" is not a number; the town's start is used", key);
  };
  load("XX", x);
  load("YY", y);
  load("ZZ", z);
  co_await engine::wait::seconds(0.1);
  if (player) player->transform().setPosition({x, y, z});
  co_await engine::wait::seconds(0.3);
  set = true;
}

void SaveLocation::onUpdate() {
  dead = runtime().find("DeadPoint");
  if (dead) dead->setActive(false);
  // Until Restore raises `set`, the player may still stand where the scene put them. Copying that
  // position earlier would overwrite the loaded place, and onDisable would then store it.
  if (set && player) {
    const engine::Vec3 p = player->transform().position();
    x = p.x;
    y = p.y;
    z = p.z;
  }
}

void SaveLocation::onDisable() {
  engine::PreferenceStore& prefs = engine::plainPrefs();
  prefs.setFloat("XX", x);
  prefs.setFloat("YY", y);
  prefs.setFloat("ZZ", z);
}

void SaveLocation::SendMe() {
  if (GameControl* c = SceneControl(con, runtime())) c->GetOutVehicle2();
  startRoutine(GoHome());
}

engine::Routine SaveLocation::GoHome() {
  co_await engine::wait::seconds(0.2);
  if (!player) player = runtime().findWithTag("Player");
  if (player && placebox) player->transform().setPosition(placebox->transform().position());
}

}  // namespace game
