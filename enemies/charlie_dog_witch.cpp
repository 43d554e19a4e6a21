/*
 * Decides once, at scene start, whether a portal stays visible for the chosen enemy.
 */
#include "enemies/charlie_dog_witch.h"

#include "core/enums.h"
#include "core/game_state.h"
#include "engine/data/fields.h"

namespace game {

void CharliePortal::fields(engine::Fields& f) {
  f("entryPoint", entryPoint);
  f("isNext", isNext);
}

void CharliePortal::onStart() {
  switch (GameState::currentEnemy) {
    case Enemy::Charlie:
    case Enemy::Double:
    case Enemy::Sorcerer:
    case Enemy::GhostW:
    case Enemy::Demon:
    case Enemy::Varnel:
    case Enemy::Enemy_C1:
    case Enemy::Enemy_D1:
    case Enemy::Enemy_C2:
    case Enemy::Enemy_C3:
    case Enemy::Enemy_C4:
    case Enemy::Enemy_C5:
    case Enemy::Enemy_C6: return;
    // An Enemy value not listed above lands here, so a new enemy that should keep the portals
    // needs its own case.
    default: object().setActive(false);
  }
}

}  // namespace game
