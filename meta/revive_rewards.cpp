/*
 * Grants nothing: both arguments are ignored and the result is false.
 */
#include "meta/revive_rewards.h"

#include "engine/scene/object.h"

namespace game {

bool GrantReviveReward(engine::Object* gg, bool revive) {
  (void)gg;
  (void)revive;
  return false;
}

}  // namespace game
