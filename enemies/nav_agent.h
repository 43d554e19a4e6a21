#pragma once
// NavAgent: a small driver for scene characters that are not monsters (the rats and other
// wanderers): it wanders between random patrol nodes, or follows a target, on the navigation mesh.
// Patrol, beside it, starts the wandering when its scene starts (or when it is first enabled: the
// rats wait with it switched off until they are scared out).
//
// The follow routine runs from the scene start for the object's life: every 0.5 s, when a target
// is set, the agent heads for the target's position (the first time 0.5 s after the start).
// The patrol routine, for ever: target = a random node (uniform over the nodes); one frame, then
// 0.5 s polls while the path is pending; one frame, then 0.5 s polls until the remaining distance
// is below targetReachedDistance (the agent's stopping distance + 0.1 m). The patrol only changes
// the target; the follow routine's next tick sends the agent there, so the waits may still see the
// old path and a few nodes may be drawn frames apart before one is walked to.
//
// SetPlayerAsTarget stops the patrol and follows the player; SetTargetV3 clears the target and
// heads for a point at once (the follow routine leaves it alone); SetTargetT / SetTargetGO set a
// target without stopping a patrol, which overrides it at its next draw.
//
// Nodes: the scene's "_nodes", or, when the scene gives none, every object tagged "node". With no
// node at all the patrol logs once and stands.
//
// Scene fields: "_nodes" (optional).
#include <vector>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"
#include "engine/scene/routine.h"

namespace game {

class NavAgent : public engine::Component {
 public:
  static constexpr float kFollowEvery = 0.5f;  // s
  static constexpr float kReachedMargin = 0.1f;  // m beyond the stopping distance

  void Patrol();
  void SetPlayerAsTarget();
  void SetTargetT(engine::Object* t) { target = t; }
  void SetTargetGO(engine::Object* go) { target = go; }
  void SetTargetV3(engine::Vec3 pos);
  void FindNewTarget();
  void WaitForPathComputed() { startRoutine(WaitForPathComputedRoutine()); }
  void WaitForTargetReached() { startRoutine(WaitForTargetReachedRoutine()); }

  engine::Object* Target() const { return target.get(); }
  float TargetReachedDistance() const { return targetReachedDistance; }

  void fields(engine::Fields& f) override;
  void onCreate() override;
  void onStart() override;

 private:
  engine::Routine Follow();
  engine::Routine PatrolRoutine();
  engine::Routine WaitForPathComputedRoutine();
  engine::Routine WaitForTargetReachedRoutine();
  // target = a random node; false (logged once) without one.
  bool drawNode();

  engine::Ref<engine::Object> target;
  engine::Ref<engine::NavMeshAgent> agent;
  float targetReachedDistance = kReachedMargin;
  std::vector<engine::Ref<engine::Object>> _nodes;
  engine::RoutineHandle patrolRoutine;
  bool nodesWarned_ = false;
};

// Starts the NavAgent's wandering on the same object when the scene starts.
class Patrol : public engine::Component {
 public:
  void onStart() override;
};

}  // namespace game
