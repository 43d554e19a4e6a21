/*
 * Runs a monster as a chain of coroutines that talk through `state`: a state routine writes the
 * next state and ends, and MainLoop reads it to choose what to start. The loop, its current
 * routine, the kill and the zoom have separate handles, because the kill stops the loop that
 * started it and must still be reachable afterwards. Revive depends on that: it ends all four,
 * then sets the state and starts a fresh loop. onUpdate runs beside the routines and keeps `ch` on
 * the current body.
 */
#include "enemies/krasue_manager.h"

#include "core/enums.h"
#include "core/game_state.h"
#include "core/message_bus.h"
#include "core/new_sound_manger.h"
#include "core/screen_fader.h"
#include "core/utils.h"
#include "engine/data/fields.h"
#include "engine/input/first_person.h"
#include "engine/scene/log.h"
#include "engine/scene/quaternion.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "engine/third_person/third_person.h"
#include "level/player_manager.h"
#include "level/revive_manager.h"
#include "level/sound_slider.h"

namespace game {
namespace {

bool firstPerson() { return GameState::mkmkmkmkm == cam::fps; }

}  // namespace

void KrasueManager::fields(engine::Fields& f) {
  EnemyParent::fields(f);
  f("soundname", soundname);
}

void KrasueManager::onStart() {
  shoutSource_ = object().addComponent<engine::AudioSource>();
  object().addComponent<SoundSlider>();
  ch = runtime().findWithTag("player");
  state = State::Patrolling;
  nodes.clear();
  for (engine::Object* o : runtime().findAllWithTag("node")) nodes.emplace_back(o);
  // Revive and PlayerWin are virtual, so these member pointers reach a derived monster's override.
  MessageBus::AddObserver(Messages::WIN, this, &KrasueManager::PlayerWin);
  MessageBus::AddObserver(Messages::REVIVE, this, &KrasueManager::Revive);
  // The parent starts last, so it finds the state, nodes and observers already in place.
  EnemyParent::onStart();
}

void KrasueManager::onUpdate() {
  if (engine::Object* body = bodyFind_.byTag(runtime(), "player"); ch.get() != body) ch = body;
  EnemyParent::onUpdate();
}

void KrasueManager::SetInitialState() { state = State::Patrolling; }

bool KrasueManager::FindNewTarget() {
  if (nodes.empty()) {
    if (!nodesWarned_) {
      nodesWarned_ = true;
      engine::log::warn("Monster {} has no patrol nodes and stays idle", object().name());
    }
    return false;
  }
  // The index is used unchecked, so this relies on range leaving out its upper bound: four nodes
  // must give 0 to 3.
  const int index = runtime().random().range(0, static_cast<int>(nodes.size()));
  target = nodes[static_cast<std::size_t>(index)];
  if (target && agent) agent->setDestination(target->transform().position());
  return true;
}

void KrasueManager::UpdateFieldOfView(float f) {
  if (firstPerson() && playerCameraComponent) playerCameraComponent->setFieldOfView(f);
}

engine::Routine KrasueManager::ExampleRoutine() {
  co_await engine::wait::seconds(3);
  if (anim) anim->resetTrigger("attack");
}

// A change to a state tested further down runs in the same pass (patrol, chase, attack), while a
// change back up, such as search to chase, waits for the next one. Inactive matches no branch, so
// the loop then just passes frames; without the wait at the bottom it would spin forever.
engine::Routine KrasueManager::MainLoop() {
  while (true) {
    // Each state's routine runs to its end; the handle lets a revive stop it.
    if (state == State::Patrolling) co_await (behaviour_ = startRoutine(DoPatrol()));
    if (state == State::Chasing) co_await (behaviour_ = startRoutine(DoChase()));
    if (state == State::CheckLastKnownLocation) co_await (behaviour_ = startRoutine(DoCheckLastKnownLocation()));
    if (state == State::Attack) {
      // DoAttack stops mainLoop while this loop is waiting on it, so the kill gets a handle of its
      // own that a revive can still stop.
      engine::RoutineHandle kill = startRoutine(DoAttack());
      attack_ = kill;
      co_await kill;
    }
    co_await engine::wait::nextFrame();
  }
}

engine::Routine KrasueManager::DoPatrol() {
  if (!HasAgent()) {
    state = State::Inactive;
    co_return;
  }
  agent->speed = 0;
  if (!FindNewTarget()) {
    state = State::Inactive;
    co_return;
  }
  co_await startRoutine(WaitForPathComputedRoutine());
  agent->speed = patrolSpeed;
  while (true) {
    // The door flag is cleared as it is read, so one door ends one leg. It is tested before sight:
    // a door met with the player in view still starts a new leg.
    if (isDoorDetected) {
      isDoorDetected = false;
      state = State::Patrolling;
      co_return;
    }
    if (RaycastPlayer()) {
      state = State::Chasing;
      co_return;
    }
    if (agent->remainingDistance() < targetReachedDistance) {
      state = State::Patrolling;
      FindNewTarget();
      co_return;
    }
    co_await Diderivud::Utils::GetDelay(0.1f);
  }
}

engine::Routine KrasueManager::DoChase() {
  PostChase(true);
  if (agent && playerT) agent->setDestination(playerT->transform().position());
  co_await engine::wait::nextFrame();
  // Exits from the loop below set `next` and break instead of returning, so that PostChase(false)
  // follows; a co_return there would leave the chase announced.
  State next = State::CheckLastKnownLocation;
  while (true) {
    if (isDoorDetected) {
      isDoorDetected = false;
      next = State::Patrolling;
      break;
    }
    // Squared distances save a root: 1.4 m gives 1.96 and attacks, 1.5 m gives 2.25 and does not.
    // This comes before the sight test, so a heart this close is attacked even when the ray is
    // blocked.
    if (playerHeart && raycastOrigin &&
        engine::sqrDistance(playerHeart->transform().position(), raycastOrigin->transform().position()) <
            kAttackSqrDistance) {
      next = State::Attack;
      break;
    }
    if (RaycastPlayer()) {
      if (agent && playerT) agent->setDestination(playerT->transform().position());
      co_await Diderivud::Utils::GetDelay(0.1f);
      continue;
    }
    next = State::CheckLastKnownLocation;
    break;
  }
  state = next;
  PostChase(false);
}

engine::Routine KrasueManager::DoCheckLastKnownLocation() {
  if (agent && playerT) agent->setDestination(playerT->transform().position());
  // The destination is set once and not re-aimed; the pause keeps the first distance test from
  // judging a path that was only just requested.
  co_await Diderivud::Utils::GetDelay(0.3f);
  while (true) {
    if (isDoorDetected) {
      isDoorDetected = false;
      state = State::Patrolling;
      co_return;
    }
    if (RaycastPlayer()) {
      state = State::Chasing;
      co_return;
    }
    if (!agent || agent->remainingDistance() < targetReachedDistance) {
      state = State::Patrolling;
      co_return;
    }
    co_await Diderivud::Utils::GetDelay(0.1f);
  }
}

void KrasueManager::setBodyDead(bool dead) {
  if (!ch) return;
  if (auto* body = ch->getComponent<engine::Animator>()) body->setBool("die", dead);
}

// `ch` must be set: setBodyDead checks it but the mover lookup does not, so DoAttack and Revive
// test it before calling.
void KrasueManager::killBody() {
  setBodyDead(true);
  if (auto* mover = ch->getComponent<engine::ThirdPersonMovement>()) mover->setEnabled(false);
}

void KrasueManager::reviveBody() {
  if (auto* mover = ch->getComponent<engine::ThirdPersonMovement>()) mover->setEnabled(true);
  setBodyDead(false);
}

// Nothing suspends before the first delay, so the steps down to the face pull all happen in one
// go.
engine::Routine KrasueManager::DoAttack() {
  // 1-3: the body falls, the monster strikes, the player dies and loses the controls.
  if (ch) killBody();
  if (anim) anim->setTrigger("attack");
  startRoutine(ExampleRoutine());
  isPlayerDead = true;
  MessageBus::Post(Messages::DEATH);
  stopRoutine(mainLoop);
  MessageBus::Post(Messages::INPUT_OFF);

  // 4-6: the view is the death camera's now; the monster faces the player and stands.
  if (firstPerson() && playerCamera)
    if (auto* look = playerCamera->getComponent<engine::FirstPersonCamera>()) look->setEnabled(false);
  if (agent) {
    agent->updateRotation = true;
    if (playerT) transform().lookAt(playerT->transform().position());
    agent->setStopped(true);
    agent->setEnabled(false);
  }
  if (ReviveManager* revive = ReviveManager::Instance())
    if (revive->joy) revive->joy->setActive(false);

  // 7-9: the shout, the zoom and the face pull.
  if (shoutSource_) NewSoundManger::PlayOnSource(shoutName(), *shoutSource_);
  // The zoom starts from the overlay camera's field of view, else the player camera's, else 60,
  // but UpdateFieldOfView writes to the player camera alone.
  float from = monsterOverlayCamera ? monsterOverlayCamera->fieldOfView()
                                    : (playerCameraComponent ? playerCameraComponent->fieldOfView() : 60.0f);
  killTween_ = engine::tween::value(object(), from, kKillFieldOfView, 0.5, [this](float v) { UpdateFieldOfView(v); });
  killTween_.setEase(engine::Ease::OutExpo);
  StartFollowMonsterFace();

  // 10-12: black at 2 s, idle at 4 s.
  co_await Diderivud::Utils::GetDelay(1);
  co_await Diderivud::Utils::GetDelay(1);
  if (ScreenFader* fader = ScreenFader::Instance()) fader->fadeIn = false;
  co_await Diderivud::Utils::GetDelay(2);
  state = State::Inactive;
}

// This has no exit of its own; whoever starts it must stop it.
engine::Routine KrasueManager::FollowMonsterFace() {
  if (firstPerson() && playerCamera) playerCam = playerCamera->getComponent<engine::Camera>();
  while (true) {
    // Set again each frame, so a body stood up by reviveBody stays up only once this routine has
    // ended.
    setBodyDead(true);
    if (monsterOverlayCamera) monsterOverlayCamera->setEnabled(false);
    if (firstPerson() && playerCamera && monsterFaceZoomPoint) {
      // At 60 frames a second the factor is about 0.17, so a frame turns the view about a sixth of
      // the remaining way.
      const float factor = engine::Time::deltaTime() * 10;
      engine::Transform& view = playerCamera->transform();
      engine::Transform& face = monsterFaceZoomPoint->transform();
      const engine::Quat toFace = engine::Quat::lookRotation(face.position() - view.position());
      view.setRotation(engine::slerp(view.rotation(), toFace, factor));
      if (monsterOverlayCamera) {
        monsterOverlayCamera->transform().setPositionAndRotation(view.position(), view.rotation());
        if (playerCam) monsterOverlayCamera->setFieldOfView(playerCam->fieldOfView());
      }
      // The face point comes to rest 1 m in front of the camera...
      const engine::Vec3 inFront = view.position() + (face.position() - view.position()).normalized();
      // Shifting the root carries the face point along. With the camera at 0 and the face 3 m
      // ahead, inFront is at 1 m and the monster moves back by 2 m.
      transform().setPosition(transform().position() + (inFront - face.position()));
      // ...and the monster turns about it towards the camera, the face point staying put.
      const engine::Vec3 kept = face.position();
      transform().setRotation(
          engine::slerp(transform().rotation(), engine::Quat::lookRotation(view.position() - face.position()), factor));
      // The turn is about the root and swings the face point away; `face` now reads the swung
      // place, so the difference to `kept` undoes the shift.
      transform().setPosition(transform().position() + (kept - face.position()));
    }
    co_await engine::wait::nextFrame();
  }
}

// Stopping mainLoop alone would not be enough: after a revive 3 s into a kill, the old DoAttack
// would still set Inactive at 4 s and idle the new loop.
void KrasueManager::stopBehaviour() {
  stopRoutine(mainLoop);
  stopRoutine(behaviour_);
  stopRoutine(attack_);
  killTween_.cancel();
}

void KrasueManager::Revive() {
  // A revive never leaves two loops on one monster: the running loop, its routine and a kill in
  // progress end before the new loop starts.
  stopBehaviour();

  engine::Object* body = PlayerManager::Instance()->Player();
  const engine::Vec3 from = body ? body->transform().position() : engine::Vec3{};
  // With a start of 0 and a strict comparison, a node exactly at the player's position is not
  // chosen. Nodes 3, 5 and 5 m away give 9, 25 and 25, and the first 25 stays.
  float best = 0;
  engine::Object* farthest = nullptr;
  for (const auto& node : nodes) {
    if (!node) continue;
    const float d = engine::sqrDistance(node->transform().position(), from);
    if (d > best) {
      best = d;
      farthest = node.get();
    }
  }
  if (agent) {
    if (farthest) agent->warp(farthest->transform().position());
    agent->setEnabled(true);
  }
  // Set before the loop starts: a revive during the kill finds Attack here, and a loop started
  // with that would kill again.
  state = State::Patrolling;
  mainLoop = startRoutine(MainLoop());
  if (anim) anim->setTrigger("idle");

  if (ch) reviveBody();
  EnemyParent::Revive();
}

void KrasueManager::PlayerWin() {
  state = State::Inactive;
  EnemyParent::PlayerWin();
}

}  // namespace game
