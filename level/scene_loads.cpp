/*
 * Hands scene changes to the running game's scene manager and matches the current level to a scene
 * started by name. The manager is looked up on every call, so its absence costs only a log line.
 */
#include "level/scene_loads.h"

#include <string>

#include "core/enums.h"
#include "core/game_state.h"
#include "engine/scene/log.h"
#include "engine/scene/scene_manager.h"
#include "level/money_bags.h"

namespace game {

void LoadLevelScene(std::string_view nameOrPath) {
  if (engine::SceneManager* scenes = engine::SceneManager::currentOrNull()) scenes->loadScene(nameOrPath);
  else engine::log::error("No scene manager to load \"{}\"", nameOrPath);
}

void LoadLevelSceneInBackground(std::string_view nameOrPath) {
  if (engine::SceneManager* scenes = engine::SceneManager::currentOrNull()) scenes->loadSceneInBackground(nameOrPath);
  else engine::log::error("No scene manager to load \"{}\"", nameOrPath);
}

void PlayLevelOfScene(std::string_view scene) {
  // A level already named like the scene is kept without a lookup.
  if (enumName(GameState::currentLevel) == scene) return;
  if (auto level = MoneyBagsManager::LevelOfScene(scene)) GameState::currentLevel = *level;
}

}  // namespace game
