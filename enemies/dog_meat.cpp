#include "enemies/dog_meat.h"

#include "core/enums.h"
#include "core/game_state.h"
#include "core/message_bus.h"
#include "core/new_sound_manger.h"
#include "core/script_localization.h"
#include "core/utils.h"
#include "engine/data/fields.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "enemies/charlie_dog_witch.h"
#include "level/player_manager.h"
#include "level/prop_sound.h"

namespace game {
namespace {

// A dog run, as chosen: later in the level the game state names the Krasue whatever was chosen.
bool dogRun() { return GameState::currentEnemy == Enemy::Dog; }

}  // namespace

// ---------------------------------------------------------------- Meat

void Meat::fields(engine::Fields& f) { f("parent", parent); }

void Meat::onStart() {
  // A piece lies where it was laid until something touches it, asleep from the start: the
  // physics would otherwise step it for its first third of a second only to find it lies still.
  // A thrown piece is pushed as it is made, which wakes it.
  if (auto* body = getComponent<engine::Rigidbody>()) body->sleep();
  if (dogRun()) return;
  source_ = addPropSource(object());
  startRoutine(Expire());
}

engine::Routine Meat::Expire() {
  co_await Diderivud::Utils::GetDelay(kExpiry);
  if (parent) parent->setActive(false);
}

void Meat::Clicked() {
  if (canBeCollected) {
    MessageBus::Post(Messages::MEAT_COLLECTED);
    if (source_) NewSoundManger::PlayOnSource("meatCollect", *source_);
    if (parent) parent->setActive(false);
  }
  InteractionEnd();
}

// ---------------------------------------------------------------- MeatDogTrigger

void MeatDogTrigger::fields(engine::Fields& f) {
  f("parent", parent);
  f("layerMask", layerNames_);
  f("meatInteraction", meatInteraction);
}

void MeatDogTrigger::onStart() { layerMask = engine::Layers::mask(layerNames_); }

void MeatDogTrigger::onTriggerEnter(engine::Collider& other) {
  if (!other.object().compareTag("Enemy")) return;
  DogManager* dog = other.object().getComponent<DogManager>();
  if (!dog || !dog->raycastOrigin) return;
  // Eaten once: the piece waiting to disappear is not eaten again.
  if (!meatInteraction || !meatInteraction->canBeCollected) return;
  const engine::Vec3 from = transform().position();
  dirVector = dog->raycastOrigin->transform().position() - from;
  engine::RaycastHit hit;
  if (!engine::PhysicsWorld::of(runtime()).raycast(from, dirVector, hit, kSightReach, layerMask)) return;
  if (!hit.object || hit.object->layer() != engine::Layers::nameToLayer("Enemy")) return;
  MessageBus::Post(Messages::MEAT_CONSUMED);
  meatInteraction->canBeCollected = false;
  startRoutine(HideLater());
}

engine::Routine MeatDogTrigger::HideLater() {
  co_await Diderivud::Utils::GetDelay(kEatenFor);
  if (parent) parent->setActive(false);
}

// ---------------------------------------------------------------- MeatManager

void MeatManager::fields(engine::Fields& f) { f("meat", meat); }

void MeatManager::onStart() {
  source_ = addPlainPropSource(object());
  if (dogRun()) MessageBus::AddObserver(Messages::MEAT_COLLECTED, this, &MeatManager::CollectMeat);
  if (GameState::mkmkmkmkm == cam::third)
    playerT = runtime().findWithTag("player");
  else if (PlayerManager* players = PlayerManager::Instance())
    playerT = players->Player();
}

void MeatManager::CollectMeat() {
  ++meatCounter;
  if (!firstTime) return;
  firstTime = false;
  MessageBus::Post(Messages::FEEDBACK_LABEL, ScriptLocalization::PressTheMeatButton());
}

void MeatManager::LeaveMeat() {
  if (meatCounter <= 0) return;
  if (!meat || !playerT) {
    engine::log::warnOnce("MeatManager throw", "MeatManager: no meat to throw or no player to throw it");
    return;
  }
  const engine::Transform& thrower = playerT->transform();
  engine::InstantiateOptions at;
  at.position = thrower.position() + thrower.forward() + engine::Vec3{0, 1, 0};
  at.rotation = engine::Quat::identity();
  engine::Object* piece = meat->instantiate(runtime(), at);
  if (!piece) return;
  if (auto* body = piece->getComponent<engine::Rigidbody>())
    body->addForce(thrower.forward() * kThrowForce, engine::ForceMode::Force);
  --meatCounter;
  MessageBus::Post(Messages::MEAT_LEFT);
  startRoutine(ThrowSound());
}

engine::Routine MeatManager::ThrowSound() {
  co_await Diderivud::Utils::GetDelay(kThrowSoundDelay);
  if (source_) NewSoundManger::PlayOnSource("meatThrow", *source_);
}

}  // namespace game
