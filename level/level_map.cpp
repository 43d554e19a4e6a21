/*
 * Map fragments reveal themselves through a trigger, and a manager shows the floor plan for the
 * player's current floor while the game is paused. MapManager listens for messages to learn
 * whether ghost vision is active or the player is dead, and ShowMap checks that state before
 * opening. ShowMap remembers which floor it showed so that CloseMap can undo exactly that, then
 * resume the game.
 */
#include "level/level_map.h"

#include "core/game_state.h"
#include "core/message_bus.h"
#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/time.h"
#include "level/floor_manager.h"
#include "level/pause_manager.h"
#include "level/player_manager.h"

namespace game {

// ---------------------------------------------------------------- Map

void Map::fields(engine::Fields& f) { f("mapShadow", mapShadow); }

void Map::onTriggerEnter(engine::Collider& other) {
  // Other colliders that enter the zone, such as a monster's, must not use up the fragment.
  if (!other.object().compareTag("Player")) return;
  if (mapShadow) mapShadow->setActive(true);
  MessageBus::Post(Messages::MAP_FRAGMENT_DISCOVERED);
  object().setActive(false);
}

// ---------------------------------------------------------------- MapManager

void MapManager::fields(engine::Fields& f) {
  f("map0", map0);
  f("map1", map1);
  f("map2", map2);
  f("resumeButton", resumeButton);
}

void MapManager::onCreate() {
  MessageBus::AddObserver(Messages::GHOST_VISION, this, &MapManager::OnGhostVision);
  MessageBus::AddObserver(Messages::DEATH, this, &MapManager::OnDeath);
  MessageBus::AddObserver(Messages::REVIVE, this, &MapManager::OnRevive);
}

void MapManager::onStart() {
  // The monster is read now: later in the run the game's current monster reads Krasue whatever
  // was chosen.
  chosenEnemy_ = GameState::currentEnemy;
  if (engine::SceneManager* scenes = engine::SceneManager::currentOrNull()) sceneName = scenes->activeScene();
  // The index in maps is the floor number that FloorManager returns, so the order map0, map1, map2
  // matters. In other scenes the list is left unfilled.
  if (sceneName == "Mansion") maps = {map0, map1, map2};
}

// Every refusal comes before any state changes, so a refused call leaves nothing to undo. If the
// heart is missing or its floor has no picture, the map still opens with just the resume button
// and the pause, and shownFloor_ stays -1.
void MapManager::ShowMap() {
  PauseManager* pause = PauseManager::Instance();
  if (pause && pause->isPaused) return;
  if (isGhostVisionActive || sceneName != "Mansion") return;
  if (chosenEnemy_ != Enemy::Sandbox && playerKilled_) return;
  isOpen = true;
  if (resumeButton) resumeButton->setActive(true);
  shownFloor_ = -1;
  engine::Object* heart = PlayerManager::Instance()->Heart();
  if (heart) {
    const int floor = FloorManager::Instance()->GetFloor(heart->transform().position());
    if (floor >= 0 && floor < static_cast<int>(maps.size()) && maps[static_cast<std::size_t>(floor)]) {
      maps[static_cast<std::size_t>(floor)]->setActive(true);
      shownFloor_ = floor;
    }
  }
  if (pause) pause->PauseOn(false);
}

void MapManager::CloseMap() {
  // Without this check, a stray close call would lift a pause that the map had not started.
  if (!isOpen) return;
  isOpen = false;
  if (resumeButton) resumeButton->setActive(false);
  // The remembered floor is hidden rather than a newly computed one, so the object switched off is
  // the one ShowMap switched on.
  if (shownFloor_ >= 0 && maps[static_cast<std::size_t>(shownFloor_)]) maps[static_cast<std::size_t>(shownFloor_)]->setActive(false);
  shownFloor_ = -1;
  if (PauseManager* pause = PauseManager::Instance()) pause->PauseOff();
}

void MapManager::onUpdate() {
  tim += 0.7f * engine::Time::deltaTime();
  // At 0.7 degrees a second a full run takes about 513 s, after which the angle restarts at 0 and
  // drops the small overshoot.
  if (tim >= 359) tim = 0;
}

}  // namespace game
