#include "level/scene_loads.h"

#include "engine/scene/log.h"
#include "engine/scene/scene_manager.h"

namespace game {

void LoadLevelScene(std::string_view nameOrPath) {
  if (engine::SceneManager* scenes = engine::SceneManager::currentOrNull()) scenes->loadScene(nameOrPath);
  else engine::log::error("No scene manager to load \"{}\"", nameOrPath);
}

void LoadLevelSceneInBackground(std::string_view nameOrPath) {
  if (engine::SceneManager* scenes = engine::SceneManager::currentOrNull()) scenes->loadSceneInBackground(nameOrPath);
  else engine::log::error("No scene manager to load \"{}\"", nameOrPath);
}

}  // namespace game
