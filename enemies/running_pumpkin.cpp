/*
 * Runs the pumpkin as a chain of coroutines: onStart gathers the references and calls Activate,
 * which picks a destination and starts MainLoop. That loop runs one state routine at a time, and
 * the routine writes the next state before it ends. The pickup component does not touch the state
 * machine directly: its tap arrives as a PUMPKIN_PICKED_UP message, which sets a flag that the
 * sitting routine polls. The waiting sound runs beside the states, so the routine that started it
 * has to stop it on the way out.
 */
#include "enemies/running_pumpkin.h"

#include "core/enums.h"
#include "core/game_state.h"
#include "core/message_bus.h"
#include "core/new_sound_manger.h"
#include "core/script_localization.h"
#include "core/utils.h"
#include "engine/audio/sound_groups.h"
#include "engine/data/fields.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "level/floor_manager.h"
#include "level/player_manager.h"
#include "level/prop_sound.h"

namespace game {
namespace {

constexpr const char* kGroup = "Halloween";

void stopGroup() {
  if (engine::SoundGroupManager* groups = engine::SoundGroupManager::current()) groups->stopGroup(kGroup);
}

}  // namespace

// ---------------------------------------------------------------- RunningPumpkinFSM

void RunningPumpkinFSM::fields(engine::Fields& f) {
  f("agent", agent);
  f("animator", animator);
  f("playerRaycastLayers", layerNames_);
  f("raycastOrigin", raycastOrigin);
}

void RunningPumpkinFSM::onStart() {
  source_ = addPlainPropSource(object());
  if (GameState::currentMode != Mode::HALLOWEEN) {
    object().setActive(false);
    return;
  }
  if (!animator) animator = getComponent<engine::Animator>();
  if (!agent) agent = getComponent<engine::NavMeshAgent>();
  nodes.clear();
  for (engine::Object* o : runtime().findAllWithTag("node")) nodes.emplace_back(o);
  pickUpCollider = getComponent<engine::BoxCollider>();
  // Stays off until DoSitting turns it on, so this collider takes no taps while the pumpkin waits
  // or runs.
  if (pickUpCollider) pickUpCollider->setEnabled(false);
  if (PlayerManager* players = PlayerManager::Instance()) playerHeart = players->Heart();
  playerRaycastLayers = engine::Layers::mask(layerNames_);
  Activate();
}

void RunningPumpkinFSM::Activate() {
  // The destination is set before the first wait, so the agent already has a target when the
  // player comes near. A failed draw does not keep the loop from starting.
  FindNewTarget();
  state = State::WaitingForPlayer;
  mainLoop = startRoutine(MainLoop());
}

bool RunningPumpkinFSM::FindNewTarget() {
  if (nodes.empty() || !agent) {
    if (!nodesWarned_) {
      nodesWarned_ = true;
      engine::log::warn("{} has no patrol nodes or no navigation agent and stays put", object().name());
    }
    return false;
  }
  // The drawn number indexes the list directly, so the upper bound has to be exclusive: 4 nodes
  // give 0 to 3. An empty reference keeps the former destination, and the result is still true.
  engine::Object* node = nodes[static_cast<std::size_t>(runtime().random().range(0, static_cast<int>(nodes.size())))].get();
  if (node) agent->setDestination(node->transform().position());
  return true;
}

// Clears all three triggers before a new one is set, so that a trigger left over from the last
// state cannot compete with it.
void RunningPumpkinFSM::ResetAnimStates() {
  if (!animator) return;
  animator->resetTrigger("run");
  animator->resetTrigger("sit");
  animator->resetTrigger("wait");
}

// The ray runs from raycastOrigin towards the player's heart, and what it hits must be on the
// LocalPlayer layer. A hit on another layer of the mask means the view is blocked; no hit within
// the range also counts as unseen.
bool RunningPumpkinFSM::RaycastPlayer() {
  if (!raycastOrigin || !playerHeart) return false;
  const engine::Vec3 from = raycastOrigin->transform().position();
  engine::RaycastHit hit;
  if (!engine::PhysicsWorld::of(runtime()).raycast(from, playerHeart->transform().position() - from, hit, kSightDistance,
                                                   playerRaycastLayers))
    return false;
  return hit.object && hit.object->layer() == engine::Layers::nameToLayer("LocalPlayer");
}

void RunningPumpkinFSM::stopSounds() {
  // The routine ends first, so it cannot start the group again once the group has been stopped.
  stopRoutine(soundRoutine);
  stopGroup();
  giggling_ = false;
}

engine::Routine RunningPumpkinFSM::MainLoop() {
  while (true) {
    // The three checks are separate ifs, so a run that ends in Sitting or WaitingForPlayer goes on
    // in the same pass. A change to Running from the lower two is picked up a frame later.
    if (state == State::Running) co_await startRoutine(DoRunning());
    if (state == State::Sitting) co_await startRoutine(DoSitting());
    if (state == State::WaitingForPlayer) co_await startRoutine(DoWaitingForPlayer());
    co_await engine::wait::nextFrame();
  }
}

engine::Routine RunningPumpkinFSM::DoRunning() {
  if (!agent) {
    // MainLoop has no branch for Inactive, so without an agent the pumpkin idles from here on.
    state = State::Inactive;
    co_return;
  }
  agent->setStopped(true);
  co_await engine::wait::nextFrame();
  while (agent->pathPending()) co_await Diderivud::Utils::GetDelay(0.2f);
  agent->setStopped(false);
  if (source_) NewSoundManger::PlayOnSource("pumpkinRun", *source_);
  ResetAnimStates();
  if (animator) animator->setTrigger("run");
  float running = 0;
  State next;
  while (true) {
    // Arrival is tested before the time limit, so a burst that ends near the node sits down rather
    // than waits. The time is the sum of the requested delays, and the next burst counts from 0
    // again.
    if (agent->remainingDistance() < kSitDistance) {
      next = State::Sitting;
      break;
    }
    if (running > kBurstSeconds) {
      next = State::WaitingForPlayer;
      break;
    }
    co_await Diderivud::Utils::GetDelay(runningProbingDelay);
    running += runningProbingDelay;
  }
  state = next;
  stopSounds();
}

engine::Routine RunningPumpkinFSM::DoWaitingForPlayer() {
  soundRoutine = startRoutine(WaitingSound("pumpkinSit"));
  if (agent) agent->setStopped(true);
  ResetAnimStates();
  if (animator) animator->setTrigger("wait");
  while (true) {
    engine::Object* player = PlayerManager::Instance() ? PlayerManager::Instance()->Player() : nullptr;
    // Compares squares to avoid a root: a player 1.5 m away gives 2.25, which is below 4.
    if (player && engine::sqrDistance(player->transform().position(), transform().position()) < kPlayerNearSqr) {
      stopSounds();
      state = State::Running;
      co_return;
    }
    if (player) {
      const engine::Vec3 at = player->transform().position();
      // The target takes the pumpkin's own height, so it turns sideways only and does not tilt
      // towards a player on stairs.
      transform().lookAt({at.x, transform().position().y, at.z});
    }
    co_await engine::wait::nextFrame();
  }
}

engine::Routine RunningPumpkinFSM::DoSitting() {
  if (agent) agent->setStopped(true);
  ResetAnimStates();
  if (animator) animator->setTrigger("sit");
  if (pickUpCollider) pickUpCollider->setEnabled(true);
  // Observed only while seated; the matching removal below must stay, or the next sitting would
  // register a second time.
  MessageBus::AddObserver(Messages::PUMPKIN_PICKED_UP, this, &RunningPumpkinFSM::PumpkinPickedUp);
  while (!pumpkinJustPickedUp) co_await engine::wait::nextFrame();
  if (pickUpCollider) pickUpCollider->setEnabled(false);
  MessageBus::RemoveObserver(Messages::PUMPKIN_PICKED_UP, this, &RunningPumpkinFSM::PumpkinPickedUp);
  // Cleared before leaving, otherwise the next sitting would end at once without a catch.
  pumpkinJustPickedUp = false;
  ResetAnimStates();
  if (animator) animator->setTrigger("run");
  FindNewTarget();
  state = State::Running;
}

engine::Routine RunningPumpkinFSM::WaitingSound(std::string variation) {
  while (true) {
    engine::SoundGroupManager* groups = engine::SoundGroupManager::current();
    FloorManager* floors = FloorManager::Instance();
    // Without a floor manager the pumpkin counts as being on the player's floor. The ray is cast
    // only when the floors differ.
    const bool sameFloor = !floors || floors->GetFloor(transform().position()) == floors->playerFloor;
    const bool heard = sameFloor || RaycastPlayer();
    // The giggling_ flag limits this stop to a giggle started here, so other sounds of the group
    // are left playing.
    if (groups && !heard && giggling_ && groups->isGroupPlaying(kGroup)) {
      groups->stopGroup(kGroup);
      giggling_ = false;
    } else if (groups && heard && !groups->isGroupPlaying(kGroup)) {
      giggling_ = groups->playAt(kGroup, object(), 1, variation);
    }
    co_await Diderivud::Utils::GetDelay(1);
  }
}

// ---------------------------------------------------------------- RunningPumpkinPickup

void RunningPumpkinPickup::fields(engine::Fields& f) { f("num", num); }

void RunningPumpkinPickup::Clicked() {
  // Counts before comparing: from a scene value of 0, taps 1 and 2 give x2 and x3, and tap 3 makes
  // num 3 and stops here. A scene value of 1 leaves one catch that counts. Both paths must call
  // InteractionEnd to finish the interaction.
  if (++num > kCatchesThatCount) {
    InteractionEnd();
    return;
  }
  ++multiplier;
  sb = ScriptLocalization::WinCoinMultiplier() + ": x" + std::to_string(multiplier);
  MessageBus::Post(Messages::FEEDBACK_LABEL, sb);
  MessageBus::Post(Messages::PUMPKIN_PICKED_UP);
  GameState::halloweenMultiplier = multiplier;
  InteractionEnd();
}

}  // namespace game
