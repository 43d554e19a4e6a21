#pragma once
// The level map: on the Mansion the player can look at a map of the floor he stands on.
//
// Map is one map fragment lying in the level, a trigger zone: the player walking into it
// switches its `mapShadow` on (on the Mansion, the found floor's picture on the map), announces
// MAP_FRAGMENT_DISCOVERED and switches the fragment off, so each counts once.
//
// MapManager (scene singleton) opens the map of the player's floor (by his heart's height, through
// FloorManager) from the HUD's map button and pauses the game; the resume button shown with it
// closes it and resumes. Opening is refused while the game is paused, during a monster-sight view,
// in any scene but "Mansion", and after the player has been killed (until a revive), except
// against the Sandbox monster. Killed is told by the DEATH and REVIVE messages, so a run whose
// monster is missing simply reads as not killed. `tim` is a running angle the scene may animate
// with (0.7 degrees a second, back to 0 at 359).
//
// Scene fields: Map "mapShadow"; MapManager "map0", "map1", "map2", "resumeButton". Buttons call
// "MapManager" "ShowMap" / "CloseMap".
#include <string>
#include <vector>

#include "core/custom_singleton.h"
#include "core/enums.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

namespace game {

class Map : public engine::Component {
 public:
  engine::Ref<engine::Object> mapShadow;

  void fields(engine::Fields& f) override;
  void onTriggerEnter(engine::Collider& other) override;
};

class MapManager : public CustomSingleton<MapManager> {
 public:
  bool isOpen = false;
  std::vector<engine::Ref<engine::Object>> maps;
  engine::Ref<engine::Object> map0, map1, map2;
  std::string sceneName;
  engine::Ref<engine::Object> resumeButton;
  bool isGhostVisionActive = false;
  float tim = 0;

  void ShowMap();
  void CloseMap();
  bool IsOpen() const { return isOpen; }

  void OnGhostVision(bool active) { isGhostVisionActive = active; }
  void OnDeath() { playerKilled_ = true; }
  void OnRevive() { playerKilled_ = false; }

  void fields(engine::Fields& f) override;
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

 private:
  int shownFloor_ = -1;
  bool playerKilled_ = false;
  Enemy chosenEnemy_ = Enemy::Krasue;  // the run's monster, taken when the scene starts
};

}  // namespace game
