// Stepping agents that have nobody near.
//
// The crowd's update serves agents that steer round each other: it gathers every agent's walls
// and neighbours, samples velocities, pushes agents apart, re-checks corridors against a mesh that
// might change, and improves them with searches cut into slices, for all of them every step. A
// monster walking the level alone needs none of it: only its corners, the steering and the
// acceleration its settings ask for, and the move along the mesh's surface. Such an agent is
// stepped here, each stage as the crowd runs it for an agent with no neighbours (the corners of
// its corridor, the look ahead for a shortcut, turning early towards the corner after next,
// slowing into the end, the acceleration, the slide along the mesh and the height of the polygon
// it stands on), and the crowd's update leaves it out. Whether an agent is alone is decided from
// where everyone stands before the step, with the larger of the two agents' ranges, so no agent in
// the crowd would have counted it as a neighbour either.
//
// Its corridor comes from the whole search on the polygon graph (engine/nav/nav_plan.cpp), so
// there is no shortcut search to run on it later as the crowd runs on its sliced ones. The mesh
// does not change while a level runs, so the crowd's checks that a corridor's polygons still exist
// have nothing to find; what is kept is its re-plan of a corridor that was cut short of a target
// it did not reach, once a second as it nears the corridor's end.
#include <cmath>

#include "engine/nav/nav_internal.h"

namespace engine {

namespace {

constexpr int kCheckAhead = 10;          // polygons: a cut corridor this short is re-planned
constexpr float kReplanEvery = 1.0f;     // s: at most this often

bool walkingTo(const dtCrowdAgent& a) { return a.targetState == DT_CROWDAGENT_TARGET_VALID; }

}  // namespace

void NavWorld::Impl::chooseAlone() {
  stepped.clear();
  if (firstLink.empty()) return;
  for (int i : live) {
    const dtCrowdAgent& a = *slots[static_cast<std::size_t>(i)];
    if (restsNow[static_cast<std::size_t>(i)] || a.state != DT_CROWDAGENT_STATE_WALKING ||
        (a.targetState != DT_CROWDAGENT_TARGET_VALID && a.targetState != DT_CROWDAGENT_TARGET_NONE) ||
        a.corridor.getPathCount() == 0)
      continue;
    bool near = false;
    for (std::size_t k = 0; k < live.size() && !near; ++k) {
      const int j = live[k];
      if (j == i) continue;
      const dtCrowdAgent& b = *slots[static_cast<std::size_t>(j)];
      const float reach = std::max(a.params.collisionQueryRange, b.params.collisionQueryRange);
      const float dx = b.npos[0] - a.npos[0], dy = b.npos[1] - a.npos[1], dz = b.npos[2] - a.npos[2];
      near = std::fabs(dy) < (a.params.height + b.params.height) * 0.5f && dx * dx + dz * dz <= reach * reach;
    }
    if (!near) stepped.push_back(i);
  }
  // The crowd's update passes over them (its every stage is for walking agents only), leaving
  // them where they stood for the others' searches, and they step after it.
  for (int i : stepped) slots[static_cast<std::size_t>(i)]->state = DT_CROWDAGENT_STATE_INVALID;
}

void NavWorld::Impl::stepAlone(float dt) {
  for (int i : stepped) {
    dtCrowdAgent& a = *slots[static_cast<std::size_t>(i)];
    a.state = DT_CROWDAGENT_STATE_WALKING;
    stepOne(a, i, dt);
  }
}

void NavWorld::Impl::stepOne(dtCrowdAgent& a, int slot, float dt) {
  a.targetReplanTime += dt;
  if (walkingTo(a) && a.targetReplanTime > kReplanEvery && a.corridor.getPathCount() < kCheckAhead &&
      a.corridor.getLastPoly() != a.targetRef)
    plan(a);
  a.nneis = 0;
  // The walls near it, gathered again as the crowd gathers them: no use alone, but the agent
  // comes back to the crowd with the walls it would have there.
  const float wallsEvery = a.params.collisionQueryRange * 0.25f;
  if (dtVdist2DSqr(a.npos, a.boundary.getCenter()) > dtSqr(wallsEvery) || !a.boundary.isValid(query.get(), &filter))
    a.boundary.update(a.corridor.getFirstPoly(), a.npos, a.params.collisionQueryRange, query.get(), &filter);

  if (walkingTo(a)) {
    a.ncorners = cornersOf(a.corridor, a.cornerVerts, a.cornerFlags, a.cornerPolys, DT_CROWDAGENT_MAX_CORNERS, edgesOf(slot));
    if (a.ncorners < 0)
      a.ncorners = a.corridor.findCorners(a.cornerVerts, a.cornerFlags, a.cornerPolys, DT_CROWDAGENT_MAX_CORNERS, query.get(),
                                          &filter);
    if ((a.params.updateFlags & DT_CROWD_OPTIMIZE_VIS) && a.ncorners > 0)
      a.corridor.optimizePathVisibility(&a.cornerVerts[std::min(1, a.ncorners - 1) * 3], a.params.pathOptimizationRange,
                                        query.get(), &filter);

    // Towards the next corner, turning early towards the one after it.
    float dvel[3] = {0, 0, 0};
    if (a.ncorners > 0) {
      const float* p0 = &a.cornerVerts[0];
      const float* p1 = &a.cornerVerts[std::min(1, a.ncorners - 1) * 3];
      float dir0[3], dir1[3];
      dtVsub(dir0, p0, a.npos);
      dtVsub(dir1, p1, a.npos);
      dir0[1] = 0;
      dir1[1] = 0;
      const float len0 = dtVlen(dir0), len1 = dtVlen(dir1);
      if (len1 > 0.001f) dtVscale(dir1, dir1, 1.0f / len1);
      dvel[0] = dir0[0] - dir1[0] * len0 * 0.5f;
      dvel[1] = 0;
      dvel[2] = dir0[2] - dir1[2] * len0 * 0.5f;
      dtVnormalize(dvel);
    }
    // Slowing inside twice its radius of the end.
    const float slowDown = a.params.radius * 2;
    float toGoal = slowDown;
    if (a.ncorners > 0 && (a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END))
      toGoal = std::min(dtVdist2D(a.npos, &a.cornerVerts[(a.ncorners - 1) * 3]), slowDown);
    a.desiredSpeed = a.params.maxSpeed;
    dtVscale(dvel, dvel, a.desiredSpeed * (toGoal / slowDown));
    dtVcopy(a.dvel, dvel);
  }
  // Without a target the desired velocity stays as it was left (nothing, after a reset).
  dtVcopy(a.nvel, a.dvel);

  // The acceleration the agent may take this step.
  const float most = a.params.maxAcceleration * dt;
  float dv[3];
  dtVsub(dv, a.nvel, a.vel);
  const float change = dtVlen(dv);
  if (change > most) dtVscale(dv, dv, most / change);
  dtVadd(a.vel, a.vel, dv);
  if (dtVlen(a.vel) > 0.0001f)
    dtVmad(a.npos, a.npos, a.vel, dt);
  else
    dtVset(a.vel, 0, 0, 0);
  dtVset(a.disp, 0, 0, 0);

  // Along the mesh's surface, sliding along its edges, at the height of the polygon it ends on.
  a.corridor.movePosition(a.npos, query.get(), &filter);
  dtVcopy(a.npos, a.corridor.getPos());
  if (a.targetState == DT_CROWDAGENT_TARGET_NONE || a.targetState == DT_CROWDAGENT_TARGET_VELOCITY) {
    a.corridor.reset(a.corridor.getFirstPoly(), a.npos);
    a.partial = false;
  }
}

}  // namespace engine
