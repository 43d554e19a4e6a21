#pragma once
// What a completed rewarded video grants inside a level: the revive manager (level play) on the
// object `gg` revives the player (`revive`) or refills the Varnels. False when `gg` carries no
// revive manager (a scene without one), so the caller can log it.
namespace engine {
class Object;
}

namespace game {

bool GrantReviveReward(engine::Object* gg, bool revive);

}  // namespace game
