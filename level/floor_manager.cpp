/*
 * Polls heights on two timers and turns them into floor numbers and a same-floor flag that other
 * code can read without measuring anything itself. The update refreshes the floors before it
 * compares them, so a comparison uses heights at most a second old for the objects that exist. The
 * distance test keeps no cache and reads positions at the moment of the call.
 */
#include "level/floor_manager.h"

#include "core/game_state.h"
#include "core/message_bus.h"
#include "engine/data/fields.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "level/player_manager.h"

namespace game {
namespace {

void refresh(const FloorManager& fm, const engine::Ref<engine::Object>& object, int& floor) {
  if (object) floor = fm.GetFloor(object->transform().position());
}

// A missing object counts as not close. Comparing squares avoids a square root: a gap of exactly
// 12 m gives 144 and is already too far.
bool close(const engine::Ref<engine::Object>& object, const engine::Ref<engine::Object>& player) {
  if (!object || !player) return false;
  engine::Vec3 d = object->transform().position() - player->transform().position();
  return d.x * d.x + d.y * d.y + d.z * d.z < 144;
}

}  // namespace

void FloorManager::fields(engine::Fields& f) {
  f("floor1", floor1);
  f("floor2", floor2);
  f("krasueT", krasueT);
  f("charlieT", charlieT);
  f("dogT", dogT);
}

// A height on a limit belongs to the upper floor: with limits 3 and 6, y = 3 gives 1 and y = 6
// gives 2.
int FloorManager::GetFloor(engine::Vec3 position) const {
  if (position.y < floor1) return 0;
  if (position.y < floor2) return 1;
  return 2;
}

void FloorManager::onStart() {
  ene = runtime().findWithTag("Enemy");
  playerT = PlayerManager::Instance()->PlayerCamera();
}

void FloorManager::onUpdate() {
  if (GameState::currentEnemy == Enemy::Sandbox) return;
  const float now = static_cast<float>(engine::Time::time());
  if (now > lastCheckTime + 1) {
    refresh(*this, playerT, playerFloor);
    refresh(*this, krasueT, krasueFloor);
    refresh(*this, charlieT, charlieFloor);
    refresh(*this, dogT, dogFloor);
    lastCheckTime = now;
  }
  if (now > lastCheckIfTheSameFloor + 1.5f) {
    bool same = false;
    switch (GameState::currentEnemy) {
      case Enemy::Krasue:
      case Enemy::Custom: same = krasueFloor == playerFloor; break;
      case Enemy::Charlie: same = charlieFloor == playerFloor; break;
      case Enemy::Dog: same = dogFloor == playerFloor; break;
      case Enemy::Double: same = charlieFloor == playerFloor || krasueFloor == playerFloor; break;
      default: same = false; break;
    }
    isEnemyOnTheSameFloor = same;
    // The previous result starts as false, so a first result of false posts nothing.
    if (same != wasEnemyOnSameFloor) MessageBus::Post(Messages::ENEMY_ON_THE_SAME_FLOOR, same);
    wasEnemyOnSameFloor = same;
    lastCheckIfTheSameFloor = now;
  }
}

bool FloorManager::IsEnemyClose() const {
  switch (GameState::currentEnemy) {
    case Enemy::Charlie: return close(charlieT, playerT);
    case Enemy::Dog: return close(dogT, playerT);
    case Enemy::Double: return close(krasueT, playerT) || close(charlieT, playerT);
    // Krasue, Custom and any value not named above land here; one of the two objects being near is
    // enough.
    default: return close(krasueT, playerT) || close(ene, playerT);
  }
}

}  // namespace game
