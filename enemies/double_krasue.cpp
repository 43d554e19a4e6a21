/*
 * Runs the second Krasue's sight switch and the push that holds two monsters apart. DoubleEX
 * drives KrasueManagerDul from its frame update, and the distance list carries one frame's
 * measurement over to the next frame's sight decision.
 */
#include "enemies/double_krasue.h"

#include "core/utils.h"
#include "engine/data/fields.h"
#include "engine/scene/layers.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "level/player_manager.h"

namespace game {

// ---------------------------------------------------------------- KrasueManagerDul

void KrasueManagerDul::fields(engine::Fields& f) {
  EnemyParent::fields(f);
  f("pl", pl);
}

void KrasueManagerDul::end() {
  if (raycastOrigin) raycastOrigin->transform().setLocalPosition(kFarAway);
}

void KrasueManagerDul::noend() {
  if (raycastOrigin) raycastOrigin->transform().setLocalPosition(kHead);
}

void KrasueManagerDul::Revive() {
  if (!pl)
    if (PlayerManager* players = PlayerManager::Instance()) pl = players->Player();
  if (pl) pl->setLayer(engine::Layers::nameToLayer("LocalPlayer"));
  KrasueManager::Revive();
}

// ---------------------------------------------------------------- DoubleEX

void DoubleEX::fields(engine::Fields& f) {
  f("distance", distance);
  f("minDistance", minDistance);
  f("speed", speed);
  f("yes1", yes1);
}

void DoubleEX::onStart() {
  enemy.clear();
  for (engine::Object* o : runtime().findAllWithTag("Enemy")) enemy.emplace_back(o);
}

// Null covers an index past the list, a dead handle and an object without the component, so
// callers need one test.
KrasueManagerDul* DoubleEX::controllerOf(std::size_t i) const {
  return i < enemy.size() && enemy[i] ? enemy[i]->getComponent<KrasueManagerDul>() : nullptr;
}

void DoubleEX::onUpdate() {
  KrasueManagerDul* second = controllerOf(1);
  // A non-null second proves the list has two entries, so enemy[0] is in range here.
  if (!second || !enemy[0]) return;  // not a two-Krasue run: nothing to keep apart
  if (distance.size() < 2) {
    engine::log::warnOnce("DoubleEX distance", "DoubleEX: the distance list needs two entries");
    return;
  }
  engine::Transform& a = enemy[0]->transform();
  engine::Transform& b = enemy[1]->transform();

  // With the default distances of 0 the first frame counts as closer than 5 m, so the second
  // monster starts blind until a real distance is stored.
  if (distance[1] < kBlindDistance)
    second->end();
  else
    second->noend();

  distance[0] = distance[1] = engine::distance(a.position(), b.position());

  if (distance[1] < minDistance && yes1) {
    const float step = speed * static_cast<float>(engine::Time::deltaTime());
    a.setPosition(a.position() - a.right() * step);
    b.setPosition(b.position() + b.right() * step);
  }
  // One attack clears yes1, so the second call then returns at once and no two Rearm() waits
  // overlap.
  watchAttack(1);
  watchAttack(0);
}

void DoubleEX::watchAttack(std::size_t i) {
  KrasueManagerDul* monster = controllerOf(i);
  if (!monster || monster->GetState() != State::Attack || !yes1) return;
  startRoutine(Rearm());
  yes1 = false;
}

engine::Routine DoubleEX::Rearm() {
  co_await Diderivud::Utils::GetDelay(kPushPause);
  yes1 = true;
}

}  // namespace game
