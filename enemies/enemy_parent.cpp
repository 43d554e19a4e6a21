/*
 * Wakes a monster, decides whether it sees the player, and runs the death camera and the return to
 * play after a kill. Messages can arrive before onStart has filled in the player references, layer
 * mask and speeds, so Activate holds an early call and ActivateNow does the real work: it places
 * the agent, then starts MainLoop and usually SpeedIncreasing. The timed routines share agent,
 * target and patrolSpeed with the monster classes, and those that use the agent test it again
 * after a wait. PlayerWin ends them all together and leaves one new main loop.
 */
#include "enemies/enemy_parent.h"

#include <algorithm>
#include <cmath>

#include "core/enums.h"
#include "core/game_config.h"
#include "core/game_state.h"
#include "core/message_bus.h"
#include "core/screen_fader.h"
#include "core/utils.h"
#include "engine/data/fields.h"
#include "engine/input/first_person.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/log.h"
#include "engine/scene/quaternion.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "level/player_manager.h"

namespace game {

void EnemyParent::fields(engine::Fields& f) {
  f("raycastOrigin", raycastOrigin);
  f("playerRaycastLayers", playerRaycastLayerNames);
  f("agent", agent);
  f("enemyCamera", enemyCamera);
  f("replacementShader", replacementShader);
  f("anim", anim);
  f("monsterFaceZoomPoint", monsterFaceZoomPoint);
  f("monsterOverlayCamera", monsterOverlayCamera);
}

void EnemyParent::onCreate() {
  if (enemyCamera) {
    cameraLight_ = enemyCamera->object().addComponent<engine::Light>();
    cameraLight_->setColor(engine::Color::white());
    cameraLight_->setRange(kCameraLightRange);
    cameraLight_->setEnabled(false);
  }
  startingPositions.clear();
  for (engine::Object* o : runtime().findAllWithTag("StartingPosition")) startingPositions.emplace_back(o);
  MessageBus::AddObserver(Messages::MONSTER_ACTIVATED, this, &EnemyParent::Activate);
  MessageBus::AddObserver(Messages::DOOR_DETECTED, this, &EnemyParent::DoorDetected);
}

void EnemyParent::onStart() {
  PlayerManager* players = PlayerManager::Instance();
  player = players->Player();
  playerCamera = players->PlayerCamera();
  playerCameraComponent = playerCamera ? playerCamera->getComponent<engine::Camera>() : nullptr;
  playerT = player;
  playerHeart = players->Heart();
  if (playerCameraComponent) initialValuePlayerCameraFoV = playerCameraComponent->fieldOfView();

  // The mask holds one bit per layer: names that resolve to layers 0 and 8 give 1 + 256 = 257. An
  // unknown name yields a negative index, which must not reach the shift because shifting by a
  // negative count is undefined.
  playerRaycastLayers = 0;
  for (const std::string& name : playerRaycastLayerNames) {
    int layer = engine::Layers::nameToLayer(name);
    if (layer < 0)
      engine::log::warnOnce("monster sight layer " + name, "Monster sight: no layer is named \"" + name + "\"");
    else
      playerRaycastLayers |= 1u << layer;
  }

  // The agent brakes at the same distance that WaitForTargetReachedRoutine counts as arrival (0.5
  // by default), so the two values have to change together.
  if (agent) agent->stoppingDistance = targetReachedDistance;
  MessageBus::AddObserver(Messages::CLOAK_EFFECT, this, &EnemyParent::Cloak);
  if (GameState::currentMode == Mode::ENDLESS) startRoutine(DelayedActivation());
  if (enemyCamera && replacementShader) enemyCamera->setReplacementShader(replacementShader, "RenderType");
  SetParametersDependentOnDifficultyLevel();

  sceneStarted_ = true;
  // The held activation comes last because SetParametersDependentOnDifficultyLevel overwrites
  // patrolSpeed: run after ActivateNow, it could wipe out the first step added by SpeedIncreasing.
  if (activationHeld_) {
    activationHeld_ = false;
    ActivateNow();
  }
}

void EnemyParent::onUpdate() {
  if (cameraLight_ && enemyCamera) cameraLight_->setEnabled(enemyCamera->enabled());
}

void EnemyParent::SetParametersDependentOnDifficultyLevel() {
  // Reads the Mobile table whatever the device. currentEnemy counts as it stands at this call, and
  // the enemy manager replaces it shortly after the level begins, so a later call can pick another
  // monster's speeds.
  auto config = LevelConfig::Build(GameState::currentDifficulty, GameState::currentLevel, Platform::Mobile,
                                   GameState::currentEnemy);
  if (!config) return;  // a run the tables do not cover: the agent keeps its scene speed
  patrolSpeed = config->GetEnemySpeed()[0];
  chaseSpeed = config->GetEnemySpeed()[1];
  if (agent) agent->speed = patrolSpeed;
}

void EnemyParent::Activate() {
  // Unsubscribing comes before the tests, so one message uses up the subscription even when the
  // activation is only held or ActivateNow finds no position or agent.
  MessageBus::RemoveObserver(Messages::MONSTER_ACTIVATED, this, &EnemyParent::Activate);
  if (isActive) return;
  if (!sceneStarted_) {
    activationHeld_ = true;
    return;
  }
  ActivateNow();
}

void EnemyParent::ActivateNow() {
  if (isActive) return;
  if (startingPositions.empty()) {
    engine::log::warn("Monster {} has no starting position and stays idle", object().name());
    return;
  }
  if (!HasAgent()) return;
  // The index is used as it comes, so the upper bound of range has to be exclusive: three
  // positions give 0, 1 or 2. The empty list is ruled out above.
  const int index = runtime().random().range(0, static_cast<int>(startingPositions.size()));
  engine::Object* start = startingPositions[static_cast<std::size_t>(index)].get();
  if (!start) {
    engine::log::warn("Monster {} has no starting position and stays idle", object().name());
    return;
  }
  agent->warp(start->transform().position());

  // Set before the state and the routines start, so a nested or repeated call returns at the top.
  // SetInitialState runs before MainLoop so that the loop begins with the state already chosen.
  isActive = true;
  SetInitialState();
  mainLoop = startRoutine(MainLoop());

  // The mode is tested before the difficulty, so an ENDLESS run on Casual still speeds up by 0.3.
  // Only Casual outside ENDLESS leaves without starting the routine.
  float step = 0.1f;
  if (GameState::currentMode == Mode::ENDLESS)
    step = 0.3f;
  else if (GameState::currentDifficulty == Difficulty::Casual)
    return;
  startRoutine(SpeedIncreasing(step));
}

// Const for its callers; agentWarned_ is mutable so that repeated tests log a single warning per
// monster.
bool EnemyParent::HasAgent() const {
  if (agent) return true;
  if (!agentWarned_) {
    agentWarned_ = true;
    engine::log::warn("Monster {} has no navigation agent and stays idle", object().name());
  }
  return false;
}

// The agent's destination is left alone and only its speed drops to 0. This class neither clears
// isDoorDetected nor restores the speed; that is up to the routines that react to the flag.
void EnemyParent::DoorDetected(const std::string& enemyName) {
  if (enemyName != object().name()) return;
  isDoorDetected = true;
  if (agent) agent->speed = 0;
}

void EnemyParent::Cloak(bool isCloaked) { isPlayerCloaked = isCloaked; }

bool EnemyParent::RaycastPlayer(engine::Vec3 origin) {
  if (!playerHeart || isPlayerCloaked) return false;  // a cloaked player is never seen, whatever the ray meets
  const engine::Vec3 direction = playerHeart->transform().position() - origin;
  // The ray stops at kSightDistance, and no part of the player's body lies farther than
  // kPlayerReach from its heart: with the heart farther off than both, the ray cannot reach the
  // player, and it is not cast (most of a patrol the monster is rooms away).
  constexpr float kOutOfReach = (kSightDistance + kPlayerReach) * (kSightDistance + kPlayerReach);
  // Squared lengths are compared so that a distant player costs no square root. The limit is (18 +
  // 2)² = 400: a heart 21 m off gives 441 and is rejected, one 19 m off gives 361 and is cast with
  // reach 18, one 5 m off is cast with reach 5.5.
  const float toHeart = direction.sqrLength();
  if (toHeart > kOutOfReach) return false;
  // The heart lies inside the body, so a ray towards it meets the body before it gets there:
  // whatever the ray meets first beyond the heart (and a little more) is not the player, so it
  // need not go farther.
  const float reach = std::min(kSightDistance, std::sqrt(toHeart) + kBeyondHeart);
  engine::RaycastHit hit;
  if (!engine::PhysicsWorld::of(runtime()).raycast(origin, direction, hit, reach, playerRaycastLayers)) return false;
  // The first hit decides, so a wall in the mask hides the player behind it. "LocalPlayer" also
  // has to be among playerRaycastLayerNames, otherwise the ray ignores the player's body and this
  // never returns true.
  return hit.object && hit.object->layer() == engine::Layers::nameToLayer("LocalPlayer");
}

bool EnemyParent::RaycastPlayer() { return raycastOrigin && RaycastPlayer(raycastOrigin->transform().position()); }

// Changes the number only, not agent->speed. With step 0.3 the patrol speed is 0.3 up at once and
// 1.8 up after five minutes (1 + 5 steps). It ends only when the routine is stopped, as PlayerWin
// does.
engine::Routine EnemyParent::SpeedIncreasing(float step) {
  patrolSpeed += step;
  while (true) {
    co_await Diderivud::Utils::GetDelay(60);
    patrolSpeed += step;
  }
}

// Posts the message instead of calling Activate, so the other observers of the activation, such as
// the monster's sounds, wake with it.
engine::Routine EnemyParent::DelayedActivation() {
  co_await Diderivud::Utils::GetDelay(1);
  MessageBus::Post(Messages::MONSTER_ACTIVATED);
}

// The frame at the start keeps a caller that has just set a destination from testing the agent in
// that same frame. Losing the agent ends the wait instead of blocking it.
engine::Routine EnemyParent::WaitForPathComputedRoutine() {
  co_await engine::wait::nextFrame();
  while (agent && agent->pathPending()) co_await Diderivud::Utils::GetDelay(0.2f);
}

engine::Routine EnemyParent::WaitForPathComputed() {
  co_await engine::wait::nextFrame();
  while (agent && agent->pathPending()) co_await Diderivud::Utils::GetDelay(0.1f);
}

engine::RoutineHandle EnemyParent::WaitForTargetReached() { return startRoutine(WaitForTargetReachedRoutine()); }

// Arrival is noticed only at a poll, so up to about half a second late.
engine::Routine EnemyParent::WaitForTargetReachedRoutine() {
  co_await engine::wait::nextFrame();
  while (agent && agent->remainingDistance() >= targetReachedDistance) co_await Diderivud::Utils::GetDelay(0.5f);
}

// `target` is read afresh on each turn, so it may be changed or cleared without restarting the
// routine. The wait comes first: the first destination is set half a second after the start.
engine::Routine EnemyParent::UpdateTargetPosition() {
  while (true) {
    co_await Diderivud::Utils::GetDelay(0.5f);
    if (target && agent) agent->setDestination(target->transform().position());
  }
}

engine::Routine EnemyParent::MainLoop() {
  while (true) co_await engine::wait::nextFrame();
}

// Only the latest handle is kept, so call StopFollowMonsterFace before starting again.
void EnemyParent::StartFollowMonsterFace() { followMonsterFaceRoutine = startRoutine(FollowMonsterFace()); }

void EnemyParent::StopFollowMonsterFace() {
  if (followMonsterFaceRoutine) stopRoutine(followMonsterFaceRoutine);
}

engine::Routine EnemyParent::FollowMonsterFace() {
  if (monsterOverlayCamera) monsterOverlayCamera->setEnabled(true);
  engine::Ref<engine::Camera> camera = playerCamera ? playerCamera->getComponent<engine::Camera>() : nullptr;
  const float below = object().name() == "Enemy_Krasue" ? 1.9f : 1.0f;
  while (true) {
    // The share of the remaining turn made in this frame: a 0.02 s frame gives 0.2, so after five
    // such frames about a third of the angle is left (0.8^5 = 0.33). The view turns quickly at
    // first and then eases in.
    const float factor = engine::Time::deltaTime() * 10;
    if (playerCamera && monsterFaceZoomPoint) {
      engine::Transform& view = playerCamera->transform();
      const engine::Vec3 toFace = monsterFaceZoomPoint->transform().position() - view.position();
      const engine::Quat look = engine::Quat::lookRotation(toFace);
      view.setRotation(engine::slerp(view.rotation(), look, factor));
      // The overlay camera copies pose and field of view after the view has turned, so both
      // pictures line up within the frame.
      if (monsterOverlayCamera) {
        monsterOverlayCamera->transform().setPositionAndRotation(view.position(), view.rotation());
        if (camera) monsterOverlayCamera->setFieldOfView(camera->fieldOfView());
      }
    }
    // The monster faces a point below the heart. With the heart 1.2 m above the feet, an offset of
    // 1.0 aims 0.2 m above them.
    if (playerHeart) transform().lookAt(playerHeart->transform().position() - engine::Vec3{0, below, 0});
    co_await engine::wait::nextFrame();
  }
}

// Posts CHASE(false) even when no chase was announced, unlike PlayerWin. The follow routine has no
// end of its own, so it must be stopped here or it would go on pulling the view towards the
// monster.
void EnemyParent::Revive() {
  isPlayerDead = false;
  MessageBus::Post(Messages::INPUT_ON);
  PostChase(false);
  if (GameState::mkmkmkmkm == cam::fps) {
    if (playerCameraComponent) playerCameraComponent->setFieldOfView(initialValuePlayerCameraFoV);
    if (playerCamera)
      if (auto* look = playerCamera->getComponent<engine::FirstPersonCamera>()) look->setEnabled(true);
  }
  if (ScreenFader* fader = ScreenFader::Instance()) fader->fadeIn = true;
  StopFollowMonsterFace();
  if (monsterOverlayCamera) monsterOverlayCamera->setEnabled(false);
}

void EnemyParent::PostChase(bool on) {
  // Stored before posting, so an observer that calls back into the monster finds the new value.
  chaseAnnounced_ = on;
  MessageBus::Post(Messages::CHASE, on);
}

void EnemyParent::PlayerWin() {
  if (agent) agent->setStopped(true);
  stopAllRoutines();
  if (chaseAnnounced_) PostChase(false);
  // Has to follow stopAllRoutines, which would end this loop too. MainLoop is virtual, so a
  // monster class's own loop is what starts here.
  mainLoop = startRoutine(MainLoop());
}

}  // namespace game
