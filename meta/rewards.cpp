/*
 * Remembers the playCounter of the last game paid, outside any scene, and refuses a second claim
 * for it.
 */
#include "meta/rewards.h"

#include <optional>

#include "core/game_state.h"
#include "engine/scene/log.h"

namespace game {
namespace {
std::optional<int> paidGame;  // the playCounter of the last game paid
}

bool GameRewards::ClaimPayment() {
  if (paidGame && *paidGame == GameState::playCounter) {
    engine::log::warn("Game {} has been paid already; no coins added", GameState::playCounter);
    return false;
  }
  // Asking uses up the claim, so callers must keep the answer.
  paidGame = GameState::playCounter;
  return true;
}

void GameRewards::Reset() { paidGame.reset(); }

}  // namespace game
