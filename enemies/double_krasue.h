#pragma once
// The Double: two Krasues hunt the player at once.
//
// KrasueManagerDul is the Krasue with three differences: the kill only makes the third-person
// body fall ("die"), leaving its mover alone; the shout is the variation "shout"; and a revive
// first puts `pl`, the player's body, back on the layer "LocalPlayer" so that sight rays hit it
// again, and at the end only lifts the body ("die" off); an unset `pl` is the level's player. Both monsters hear WIN and REVIVE; a
// revive puts each at the node farthest from the player, so both start from the same node.
// end() moves the sight origin far outside the building, so the monster sees nothing; noend()
// puts it back at the head.
//
// DoubleEX keeps the two apart. When the scene starts it takes every active object tagged "Enemy"
// (entries 0 and 1 are the two monsters). Each frame, in this order:
//   1. the second monster is blind (end()) when last frame's distance between the two was below
//      kBlindDistance (5 m), else it sees (noend()): the decision lags the distance by a frame;
//   2. the distance is measured again (both entries of `distance`);
//   3. below minDistance, while armed (yes1), the first is moved along its own left and the second
//      along its own right, each by speed × frame time (a plain move beside the agent);
//   4. when the second, then the first, is seen attacking while armed, pushing stops (yes1 off)
//      and comes back 4 s later.
// The first monster is never blinded. Since the attack distance is measured from the sight
// origin, a blind monster cannot kill either.
//
// With fewer than two monsters or a second without KrasueManagerDul (any run but the Double)
// DoubleEX does nothing; with fewer than two distance entries it logs once and does nothing.
//
// Scene fields: KrasueManagerDul: those of EnemyParent plus "pl". DoubleEX: "distance",
// "minDistance", "speed", "yes1".
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"
#include "engine/scene/routine.h"
#include "enemies/krasue_manager.h"

namespace game {

class KrasueManagerDul : public KrasueManager {
 public:
  static constexpr engine::Vec3 kFarAway{-3.2f, 199, -105.1f};  // local, outside the building
  static constexpr engine::Vec3 kHead{-0.02f, 1.5f, 0.721f};     // local, the head

  engine::Ref<engine::Object> pl;
  using KrasueManager::state;  // DoubleEX reads it

  void end();
  void noend();

  void Revive() override;
  void fields(engine::Fields& f) override;

 protected:
  std::string shoutName() const override { return "shout"; }
  void killBody() override { setBodyDead(true); }
  void reviveBody() override { setBodyDead(false); }
};

class DoubleEX : public engine::Component {
 public:
  static constexpr float kBlindDistance = 5.0f;  // m
  static constexpr float kPushPause = 4.0f;      // s

  std::vector<engine::Ref<engine::Object>> enemy;
  std::vector<float> distance = {0, 0};
  float minDistance = 2.0f;  // m
  float speed = 1.0f;        // m/s
  bool yes1 = true;

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;

 private:
  engine::Routine Rearm();
  KrasueManagerDul* controllerOf(std::size_t i) const;
  void watchAttack(std::size_t i);
};

}  // namespace game
