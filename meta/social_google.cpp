/*
 * Starts the open world from the menu: both level variables are set before the scene is loaded,
 * and without a scene manager only that choice is made.
 */
#include "meta/social_google.h"

#include "core/game_state.h"
#include "engine/data/fields.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/selectable.h"

namespace game {

void SocialGoogle::fields(engine::Fields& f) {
  f("achievements", achievements);
  f("leaderboards", leaderboards);
}

void SocialGoogle::LOADOPENW() {
  GameState::currentLevel = Level::OpenW;
  GameState::chosenLevel = Level2::OpenW;
  if (engine::SceneManager* scenes = engine::SceneManager::currentOrNull()) scenes->loadScene("content/scenes/PostGameAd.json");
}

}  // namespace game
