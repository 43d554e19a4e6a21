/*
 * Runs timed rides by setting animator parameters, and moves the player along with the cabin.
 * Buttons and floor calls all end in ride(), which closes the doors, picks the floor, opens its
 * door and then starts the unlocking. The fields level and can are shared by every ride of one
 * elevator.
 */
#include "additions/elevator.h"

#include <string>

#include "core/utils.h"
#include "engine/data/fields.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/runtime.h"

namespace game {

void Elevator::fields(engine::Fields& f) {
  f("level", level);
  f("can", can);
  f("anim", anim);
  f("door1", door1);
  f("door2", door2);
  f("door3", door3);
}

void Elevator::onStart() {
  // The cabin waits at the middle floor with its door open.
  if (door1) door1->setBool("open", false);
  if (door2) door2->setBool("open", true);
  if (door3) door3->setBool("open", false);
}

void Elevator::onPointerDown() {
  if (can) up();
}

void Elevator::onLateUpdate() {
  const engine::Vec3 now = transform().position();
  // The first frame only stores a position; without placed_ the distance from the origin would
  // count as a move.
  if (placed_ && !(now == lastPosition_)) carry(now - lastPosition_);
  lastPosition_ = now;
  placed_ = true;
}

void Elevator::carry(engine::Vec3 delta) {
  engine::Object* player = runtime().findWithTag("Player");
  auto* body = player ? player->getComponent<engine::CharacterController>() : nullptr;
  if (!body) return;
  // Where the player stood, seen from the cabin as it stands now.
  const engine::Vec3 carried = player->transform().position() + delta;
  // If an upright, unscaled cabin at the origin rises from y 0 to 0.2 with the player at y 0, the
  // carried y is 0.2 and the local y 0, inside -0.3 to 2.4.
  const engine::Vec3 local = transform().inverseTransformPoint(carried);
  const bool inside = local.x >= kInsideMin.x && local.x <= kInsideMax.x && local.y >= kInsideMin.y && local.y <= kInsideMax.y &&
                      local.z >= kInsideMin.z && local.z <= kInsideMax.z;
  if (inside) body->teleport(carried);
}

engine::Animator* Elevator::door(int floor) const {
  switch (floor) {
    case 1: return door1.get();
    case 2: return door2.get();
    case 3: return door3.get();
    default: return nullptr;
  }
}

// level changes at once here, so ride() is told not to set it; on floor 1 nothing happens and can
// keeps its value.
void Elevator::up() {
  if (level == 3) {
    can = false;
    startRoutine(ride(2, false));
    level = 2;
  } else if (level == 2) {
    level = 1;
    can = false;
    startRoutine(ride(1, false));
  }
}

void Elevator::dawn() {
  if (level == 1) {
    can = false;
    startRoutine(ride(2, false));
    level = 2;
  } else if (level == 2) {
    can = false;
    startRoutine(ride(3, false));
    level = 3;
  }
}

void Elevator::dawnn() {
  if (can) dawn();
}

void Elevator::call(int lvl) {
  if (lvl < 1 || lvl > 3 || lvl == level) return;
  startRoutine(ride(lvl, true));
}

engine::Routine Elevator::ride(int floor, bool setsLevel) {
  // Clears the previous floor's parameter, which would otherwise stay true beside the new one.
  if (anim) {
    anim->setBool("1", false);
    anim->setBool("2", false);
    anim->setBool("3", false);
  }
  for (int f = 1; f <= 3; ++f)
    if (engine::Animator* d = door(f)) d->setBool("open", false);
  co_await Diderivud::Utils::GetDelay(kCloseSeconds);
  // For a called ride level changes only now, after the closing delay.
  if (setsLevel) level = floor;
  if (anim) anim->setBool(std::to_string(floor), true);
  co_await Diderivud::Utils::GetDelay(kTravelSeconds);
  if (engine::Animator* d = door(floor)) d->setBool("open", true);
  startRoutine(unlockLater());
}

engine::Routine Elevator::unlockLater() {
  co_await Diderivud::Utils::GetDelay(kTravelSeconds);
  can = true;
}

void da::fields(engine::Fields& f) { f("main", main); }

void da::onPointerDown() {
  if (main && main->can) main->dawn();
}

void sa::fields(engine::Fields& f) {
  f("main", main);
  f("lvl", lvl);
}

void sa::onPointerDown() {
  if (main) main->call(lvl);
}

}  // namespace game
