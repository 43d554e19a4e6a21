/*
 * Finds the player's objects on first use and answers later calls from a cache. The two helpers
 * take the cache by reference, so a lookup fills the calling manager's own member; the three
 * managers therefore hold separate caches of the event handler.
 */
#include "level/player_manager.h"

#include "engine/scene/runtime.h"

namespace game {
namespace {

engine::Object* byTag(engine::Ref<engine::Object>& cache, std::string_view tag) {
  if (!cache) cache = engine::Runtime::current().findWithTag(tag);
  return cache.get();
}

engine::PlayerEventHandler* handler(engine::Ref<engine::PlayerEventHandler>& cache) {
  if (!cache) cache = engine::PlayerEventHandler::find(engine::Runtime::current());
  return cache.get();
}

}  // namespace

engine::Object* PlayerManager::Player() { return byTag(player_, "Player"); }
engine::Object* PlayerManager::Heart() { return byTag(heart_, "Heart"); }
engine::Object* PlayerManager::PlayerCamera() { return byTag(playerCamera_, "MainCamera"); }
engine::PlayerEventHandler* PlayerManager::playerHandler() { return handler(playerHandler_); }

// Without a manager or a player this returns null and caches nothing, so the next call tries
// again.
engine::FirstPersonInput* MouseManager::mouse() {
  if (!_mouse)
    if (PlayerManager* pm = PlayerManager::Instance())
      if (engine::Object* player = pm->Player()) _mouse = player->getComponent<engine::FirstPersonInput>();
  return _mouse.get();
}

engine::PlayerEventHandler* MouseManager::m_Player() { return handler(_m_Player); }

engine::PlayerEventHandler* PlayerStateManager::playerHandler() { return handler(_playerHandler); }

// Touches only the handler's pause value: PauseManager's isPaused and time scale stay as they
// were, and no INPUT_OFF is posted.
void PlayerStateManager::PauseStart() {
  if (engine::PlayerEventHandler* h = playerHandler()) h->setPause(true);
}

void PlayerStateManager::PauseStop() {
  if (engine::PlayerEventHandler* h = playerHandler()) h->setPause(false);
}

}  // namespace game
