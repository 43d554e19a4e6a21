#pragma once
// Floors: which floor a point is on, where the player and the monsters are, and whether the
// current monster shares the player's floor.
//
// The buildings have up to three floors, told apart by height: floor 0 below `floor1`, floor 1
// below `floor2`, floor 2 above. Once a second FloorManager refreshes the floors of the player's
// camera and of the three monster transforms the scene names (a transform the scene does not
// have keeps its floor); every 1.5 s it works out whether the current monster is on the player's
// floor and posts ENEMY_ON_THE_SAME_FLOOR(bool) when that changes (lights flicker, objects shake,
// ...). Against the Sandbox monster it does nothing at all.
//
// Scene fields: "floor1", "floor2" (metres: the lower limits of floors 1 and 2), "krasueT",
// "charlieT", "dogT" (the level's monster objects; any may be left empty).
#include "core/custom_singleton.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"
#include "engine/scene/object.h"

namespace game {

class FloorManager : public CustomSingleton<FloorManager> {
 public:
  float floor1 = 0;
  float floor2 = 0;
  engine::Ref<engine::Object> krasueT, charlieT, dogT;
  engine::Ref<engine::Object> ene;      // the object tagged "Enemy", when the scene starts
  engine::Ref<engine::Object> playerT;  // the player's camera

  int playerFloor = 0, krasueFloor = 0, charlieFloor = 0, dogFloor = 0;
  bool isEnemyOnTheSameFloor = false;
  bool wasEnemyOnSameFloor = false;
  float lastCheckTime = 0;
  float lastCheckIfTheSameFloor = 0;

  // 0 when y < floor1, else 1 when y < floor2, else 2.
  int GetFloor(engine::Vec3 position) const;
  int GetPlayerFloor() const { return playerFloor; }
  bool IsEnemyOnTheFloor() const { return isEnemyOnTheSameFloor; }
  // The current monster is within 12 m of the player (squared distance below 144).
  bool IsEnemyClose() const;

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;
};

}  // namespace game
