/*
 * Splits wandering into two routines that share `target`: the patrol draws nodes and waits for
 * arrival, while Follow turns the current target into agent destinations at its own pace. Other
 * calls steer the agent by changing that target or clearing it.
 */
#include "enemies/nav_agent.h"

#include "core/utils.h"
#include "engine/data/fields.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "level/player_manager.h"

namespace game {

void NavAgent::fields(engine::Fields& f) { f("_nodes", _nodes); }

// Nodes are gathered at creation, so a patrol begun from another component's onStart already finds
// them.
void NavAgent::onCreate() {
  if (!_nodes.empty()) return;
  for (engine::Object* o : runtime().findAllWithTag("node")) _nodes.emplace_back(o);
}

void NavAgent::onStart() {
  agent = getComponent<engine::NavMeshAgent>();
  targetReachedDistance = (agent ? agent->stoppingDistance : 0) + kReachedMargin;
  startRoutine(Follow());
}

engine::Routine NavAgent::Follow() {
  while (true) {
    co_await Diderivud::Utils::GetDelay(kFollowEvery);
    if (target && agent) agent->setDestination(target->transform().position());
  }
}

void NavAgent::Patrol() { patrolRoutine = startRoutine(PatrolRoutine()); }

bool NavAgent::drawNode() {
  if (_nodes.empty()) {
    if (!nodesWarned_) {
      nodesWarned_ = true;
      engine::log::warn("{} has no patrol nodes and stands", object().name());
    }
    return false;
  }
  target = _nodes[static_cast<std::size_t>(runtime().random().range(0, static_cast<int>(_nodes.size())))];
  return true;
}

engine::Routine NavAgent::PatrolRoutine() {
  while (drawNode()) {
    co_await startRoutine(WaitForPathComputedRoutine());
    co_await startRoutine(WaitForTargetReachedRoutine());
  }
}

engine::Routine NavAgent::WaitForPathComputedRoutine() {
  co_await engine::wait::nextFrame();
  while (agent && agent->pathPending()) co_await Diderivud::Utils::GetDelay(0.5f);
}

engine::Routine NavAgent::WaitForTargetReachedRoutine() {
  // This frame's wait also keeps PatrolRoutine from looping without a pause when there is no
  // agent.
  co_await engine::wait::nextFrame();
  while (agent && agent->remainingDistance() >= targetReachedDistance) co_await Diderivud::Utils::GetDelay(0.5f);
}

void NavAgent::SetPlayerAsTarget() {
  // Without this, the patrol's next draw would replace the player as target.
  stopRoutine(patrolRoutine);
  if (PlayerManager* players = PlayerManager::Instance()) target = players->Player();
}

void NavAgent::SetTargetV3(engine::Vec3 pos) {
  // An old target would pull the agent back at Follow's next tick. A running patrol is not stopped
  // here, so its next draw still takes over.
  target.reset();
  if (agent) agent->setDestination(pos);
}

void NavAgent::FindNewTarget() {
  if (drawNode() && agent) agent->setDestination(target->transform().position());
}

void Patrol::onStart() {
  if (NavAgent* walker = getComponent<NavAgent>()) walker->Patrol();
}

}  // namespace game
