// The bot's puzzles: the safe and its code, the saw and the planked door. Each keeps a bag; the
// bot takes the steps a player takes, by tapping what lies on the way.
#include <cmath>

#include "app/autoplay.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/collider.h"
#include "engine/scene/runtime.h"
#include "level/safe.h"

namespace app {
namespace {

using engine::Vec3;

// A bag this close to the planks lies behind them (the room behind is small).
constexpr float kBehindPlanks = 6.0f;
constexpr float kStandOff = 0.9f;  // m in front of a safe door or the planks

Vec3 onMesh(engine::Runtime& runtime, Vec3 point) {
  engine::NavMeshHit ground;
  if (engine::NavWorld::of(runtime).samplePosition(point, 1.5f, ground)) return ground.position;
  return point;
}

// `from` moved `by` metres across the floor away from `away`.
Vec3 standAwayFrom(Vec3 from, Vec3 away, float by) {
  Vec3 d{from.x - away.x, 0, from.z - away.z};
  const float l = std::sqrt(d.x * d.x + d.z * d.z);
  if (l < 1e-3f) return from;
  return {from.x + d.x / l * by, from.y, from.z + d.z / l * by};
}

bool colliderOn(engine::Collider* c) { return c && c->enabled(); }

bool standing(const game::SecretRoomDoor& planks) { return colliderOn(planks.capsuleCollider.get()); }

bool behind(const game::SecretRoomDoor& planks, const engine::Object& bag) {
  const Vec3 d = bag.transform().position() - planks.transform().position();
  return std::abs(d.y) < 1.5f && std::sqrt(d.x * d.x + d.z * d.z) < kBehindPlanks && standing(planks) &&
         // the bag sits on the far side: the side of the door the planks close
         [&] {
           engine::Collider* door = planks.doorCollider.get();
           if (!door) return false;
           const Vec3 toDoor = door->object().transform().position() - planks.transform().position();
           return toDoor.x * d.x + toDoor.z * d.z > 0;
         }();
}

}  // namespace

Vec3 AutoplayBot::aimPoint(engine::Object& o) const {
  if (auto* c = finds_.component<engine::Collider>(o)) return c->bounds().center;
  return o.transform().position();
}

bool AutoplayBot::goalDone() const {
  if (!goalObject_ || !goalObject_->activeInHierarchy()) return true;
  if (goalHolder_ || goalIsExit_) return false;
  auto* c = finds_.component<engine::Collider>(*goalObject_);
  return c && !c->enabled();
}

bool AutoplayBot::keptByPuzzle(engine::Object& bag) const {
  for (game::Safe* safe : finds_.all<game::Safe>())
    if (safe->bag && &safe->bag->object() == &bag && !safe->bag->enabled()) return true;
  for (game::SecretRoomDoor* planks : finds_.all<game::SecretRoomDoor>())
    if (behind(*planks, bag)) return true;
  return false;
}

// In front of a safe's door: the side away from the bag inside.
Vec3 AutoplayBot::safeFront(const game::Safe& safe) const {
  // The door's middle while it is shut (its collider goes off as it opens), kept for later.
  auto known = safeDoors_.find(&safe.object());
  if (known == safeDoors_.end() || colliderOn(safe.safeCollider.get()))
    known = safeDoors_.insert_or_assign(&safe.object(), aimPoint(safe.object())).first;
  const Vec3 door = known->second;
  const Vec3 inside = safe.bag ? safe.bag->object().transform().position() : safe.transform().position();
  return onMesh(runtime_, standAwayFrom(door, inside, kStandOff));
}

std::optional<Vec3> AutoplayBot::puzzleStand(engine::Object& bag) const {
  for (game::Safe* safe : finds_.all<game::Safe>())
    if (safe->bag && &safe->bag->object() == &bag) return safeFront(*safe);
  return std::nullopt;
}

std::vector<AutoplayBot::PuzzleStep> AutoplayBot::puzzleSteps() const {
  std::vector<PuzzleStep> steps;
  for (game::Safe* safe : finds_.all<game::Safe>()) {
    if (!safe->bag || !safe->bag->object().activeInHierarchy() || safe->bag->enabled()) continue;
    if (safe->isLocked) {
      // The pieces of the code lie about the house.
      for (engine::Object* piece : finds_.tagged("SafeFragment"))
        steps.push_back({piece, piece->transform().position(), false});
    } else if (colliderOn(safe->safeCollider.get())) {
      steps.push_back({&safe->object(), safeFront(*safe), true});
    }
  }
  for (game::SecretRoomDoor* planks : finds_.all<game::SecretRoomDoor>()) {
    if (!standing(*planks)) continue;
    bool keepsABag = false;
    for (engine::Object* bag : finds_.tagged("MoneyBag")) keepsABag = keepsABag || behind(*planks, *bag);
    if (!keepsABag) continue;
    if (!planks->hasPlayerASaw) {
      for (engine::Object* saw : finds_.tagged("Saw")) steps.push_back({saw, saw->transform().position(), false});
    } else if (engine::Collider* door = planks->doorCollider.get()) {
      const Vec3 at = aimPoint(planks->object());
      steps.push_back({&planks->object(), onMesh(runtime_, standAwayFrom(at, door->object().transform().position(), kStandOff)), true});
    }
  }
  return steps;
}

}  // namespace app
