/*
 * Removes distant traffic objects, mirrors the rig's animation onto a visible model and activates
 * the chosen character. The pieces run independently, but they touch shared state: DespawnWhenFar
 * lowers the traffic manager's live counts, and its inn flag can refuse a get-out in GameControl.
 * CopyAnim gives DriveVehicle the animator for its pulses.
 */
#include "scenes/open_world_pieces.h"

#include "core/game_state.h"
#include "engine/anim/animator.h"
#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "engine/vehicle/traffic.h"
#include "scenes/drive_vehicle.h"

namespace game {

// ---------------------------------------------------------------- DespawnWhenFar

void DespawnWhenFar::fields(engine::Fields& f) {
  f("clearDistance", clearDistance);
  f("myRoot", myRoot);
  f("myBody", myBody);
  f("human", human);
  f("vehicle", vehicle);
}

void DespawnWhenFar::onUpdate() {
  // Looked up again each frame until a manager is found, then kept.
  if (!traffic_) traffic_ = engine::TrafficManager::find();
  engine::TrafficManager* traffic = traffic_.get();
  if (!traffic || !traffic->player || counted_) return;
  const float d = engine::distance(transform().position(), traffic->player->transform().position());
  // At exactly clearDistance the object still stays.
  if (d <= clearDistance) return;
  // With no body assigned there is no visibility test, and distance alone decides.
  if (myBody && myBody->isVisible()) return;
  if (myRoot) runtime().destroy(myRoot.get());
  // Once: a root that is not this object's own leaves this piece behind, and it must not count
  // the same car again every frame.
  counted_ = true;
  if (human) --traffic->livePedestrians;
  if (vehicle) --traffic->liveVehicles;
}

void DespawnWhenFar::onTriggerEnter(engine::Collider& other) {
  if (other.object().tag() == "building") inn = true;
}

void DespawnWhenFar::onTriggerExit(engine::Collider& other) {
  if (other.object().tag() == "building") inn = false;
}

// ---------------------------------------------------------------- CopyAnim

void CopyAnim::fields(engine::Fields& f) {
  f("mainanim", mainanim);
  f("main", main);
}

void CopyAnim::onCreate() {
  if (!main) return;
  if (auto* rider = main->getComponent<DriveVehicle>()) rider->anim = object().getComponent<engine::Animator>();
}

// Does nothing when either animator is missing. The three variants differ only in parameter type:
// bool here, float in setme2, int in setme3.
void CopyAnim::setme(std::string name) {
  auto* own = object().getComponent<engine::Animator>();
  if (own && mainanim) own->setBool(name, mainanim->getBool(name));
}

void CopyAnim::setme2(std::string name) {
  auto* own = object().getComponent<engine::Animator>();
  if (own && mainanim) own->setFloat(name, mainanim->getFloat(name));
}

void CopyAnim::setme3(std::string name) {
  auto* own = object().getComponent<engine::Animator>();
  if (own && mainanim) own->setInt(name, mainanim->getInt(name));
}

void CopyAnim::onUpdate() {
  setme("OnGround");
  setme("DriveCar");
  setme("DriveBike");
  setme2("Forward");
  setme2("Turn");
  setme("Crouch");
  setme2("Jump");
  setme2("JumpLeg");
  // The step numbers travel as floats, like the other setme2 parameters.
  setme2("CarStatus");
  setme2("BikeStatus");
}

// The parent is placed before its children, since moving it afterwards would carry them away from
// the positions just copied. A child with no namesake in the target is skipped together with
// everything below it.
void CopyAnim::CopyTransforms(engine::Transform& source, engine::Transform& target) {
  target.setPosition(source.position());
  target.setRotation(source.rotation());
  for (engine::Transform* child : source.children())
    if (engine::Transform* twin = target.find(child->object().name())) CopyTransforms(*child, *twin);
}

// ---------------------------------------------------------------- ChOpenW

void ChOpenW::fields(engine::Fields& f) {
  f("boy", boy);
  f("girl", girl);
  f("players", players);
}

void ChOpenW::onStart() { startRoutine(ShowSoon()); }

engine::Routine ChOpenW::ShowSoon() {
  co_await engine::wait::seconds(0.01f);
  ch();
}

void ChOpenW::ch() {
  // The number is needed for the array slots: value 2 maps to players[0] and 26 to players[24],
  // the last of the 25. Any other value, or an empty slot, leaves chosen null and activates
  // nothing.
  const int v = static_cast<int>(GameState::chchchc);
  engine::Object* chosen = nullptr;
  if (GameState::chchchc == charcter::male) chosen = boy.get();
  else if (GameState::chchchc == charcter::female) chosen = girl.get();
  else if (v >= 2 && v <= 26) chosen = players[static_cast<std::size_t>(v - 2)].get();
  if (chosen) chosen->setActive(true);
}

}  // namespace game
