// Stepping the agents: the crowd's stages, run by the world itself.
//
// The crowd's update is general: it re-checks every corridor against a mesh that might change,
// runs sliced searches from a queue to plan and to improve corridors, files every agent in a grid
// to find neighbours, and pulls corners through the mesh's lookups, for every agent every step.
// Here the same stages run for the agents of a level, in the crowd's order and with its sums: the
// re-plan of a corridor cut short of its target, the walls near each agent, its neighbours (found
// from where everyone stands before the step, nearest first, as many as the crowd keeps), the
// corners of its corridor (pulled from the polygon graph, engine/nav/nav_funnel.cpp) and the look
// ahead for a shortcut, turning early towards the corner after next and slowing into the end,
// keeping apart from neighbours, the velocity chosen round neighbours and walls (the crowd's
// sampling, engine/nav/nav_sampling.h), the acceleration, pushing apart agents that overlap, and
// the slide along the mesh's surface at the height of the polygon each ends on (inside the polygon
// it stands on, worked out here; beyond it, the corridor's own move). What is left out is what a
// mesh that stands while the level runs and corridors from whole searches (engine/nav/nav_plan.cpp)
// do not need: the checks that polygons still exist, and the shortcut searches that mend corridors
// joined from slices.
//
// Where an agent is in a state these stages do not serve (a destination the graph could not
// plan), the crowd steps it and the others near it; agents with nobody within reach are still
// stepped here. Whether an agent is alone is decided from where everyone stands before the step,
// with the larger of two agents' ranges, so no agent in the crowd would count it a neighbour.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/nav/nav_internal.h"

namespace engine {

namespace {

constexpr int kCheckAhead = 10;          // polygons: a cut corridor this short is re-planned
constexpr float kReplanEvery = 1.0f;     // s: at most this often

bool walkingTo(const dtCrowdAgent& a) { return a.targetState == DT_CROWDAGENT_TARGET_VALID; }

}  // namespace

bool NavWorld::Impl::steppable(int slot) const {
  const dtCrowdAgent& a = *slots[static_cast<std::size_t>(slot)];
  return a.state == DT_CROWDAGENT_STATE_WALKING &&
         (a.targetState == DT_CROWDAGENT_TARGET_VALID || a.targetState == DT_CROWDAGENT_TARGET_NONE) &&
         a.corridor.getPathCount() > 0;
}

void NavWorld::Impl::chooseStepped() {
  stepped.clear();
  stepsAll = false;
  if (firstLink.empty()) return;
  bool all = true;
  for (int i : live)
    if (!restsNow[static_cast<std::size_t>(i)] && !steppable(i)) all = false;
  for (int i : live) {
    if (restsNow[static_cast<std::size_t>(i)] || !steppable(i)) continue;
    const dtCrowdAgent& a = *slots[static_cast<std::size_t>(i)];
    bool near = false;
    for (std::size_t k = 0; k < live.size() && !near && !all; ++k) {
      const int j = live[k];
      if (j == i) continue;
      const dtCrowdAgent& b = *slots[static_cast<std::size_t>(j)];
      const float reach = std::max(a.params.collisionQueryRange, b.params.collisionQueryRange);
      const float dx = b.npos[0] - a.npos[0], dy = b.npos[1] - a.npos[1], dz = b.npos[2] - a.npos[2];
      near = std::fabs(dy) < (a.params.height + b.params.height) * 0.5f && dx * dx + dz * dz <= reach * reach;
    }
    if (!near) stepped.push_back(i);
  }
  stepsAll = all;
  // The crowd's own step gathers walls its own way: what is owed to those it steps is gathered first.
  for (int i : live)
    if (std::find(stepped.begin(), stepped.end(), i) == stepped.end()) gatherOwed(i);
  // The crowd's update (when it runs) passes over them, its every stage being for walking agents
  // only, and leaves them where they stood for the others' searches; they step after it.
  for (int i : stepped) slots[static_cast<std::size_t>(i)]->state = DT_CROWDAGENT_STATE_INVALID;
}

NavWorld::Impl::OwedWalls& NavWorld::Impl::owedOf(int slot) {
  if (owedWalls.size() <= static_cast<std::size_t>(slot)) owedWalls.resize(static_cast<std::size_t>(slot) + 1);
  OwedWalls& owed = owedWalls[static_cast<std::size_t>(slot)];
  if (owed.who && owed.who != slots[static_cast<std::size_t>(slot)]->params.userData) owed.who = nullptr;
  return owed;
}

void NavWorld::Impl::gatherOwed(int slot) {
  OwedWalls& owed = owedOf(slot);
  if (!owed.who) return;
  slots[static_cast<std::size_t>(slot)]->boundary.update(owed.ref, owed.at, owed.range, query.get(), &filter);
  owed.who = nullptr;
}

void NavWorld::Impl::forgetOwed(const dtCrowdAgent& agent) {
  for (OwedWalls& owed : owedWalls)
    if (owed.who == agent.params.userData) owed.who = nullptr;
}

namespace {

// Files neighbour `slot` at squared distance `d` among the nearest `most`, nearer first, as the
// crowd files them.
int addNeighbour(int slot, float d, dtCrowdNeighbour* neis, int n, int most) {
  dtCrowdNeighbour* at = nullptr;
  if (n == 0) {
    at = &neis[0];
  } else if (d >= neis[n - 1].dist) {
    if (n >= most) return n;
    at = &neis[n];
  } else {
    int i = 0;
    while (i < n && d > neis[i].dist) ++i;
    const int moved = std::min(n - i, most - (i + 1));
    if (moved > 0) std::memmove(&neis[i + 1], &neis[i], sizeof(dtCrowdNeighbour) * static_cast<std::size_t>(moved));
    at = &neis[i];
  }
  at->idx = slot;
  at->dist = d;
  return std::min(n + 1, most);
}

}  // namespace

// Nearly every step an agent ends inside the polygon it stood on. The mesh's search along the
// surface then stops at that first polygon, which leaves the corridor as it was, and the agent
// takes the height of the polygon's surface there: that is worked out here from the tile, with
// the mesh's own tests and sums. Every other move (into other polygons, or against an edge) is
// the corridor's own.
void NavWorld::Impl::moveOnSurface(dtPathCorridor& corridor, const float* to, Edges* kept) const {
  const dtPolyRef ref = corridor.getFirstPoly();
  const dtMeshTile* tile = firstLink.empty() ? nullptr : static_cast<const dtNavMesh*>(mesh.get())->getTile(0);
  const unsigned index = mesh->decodePolyIdPoly(ref);
  if (tile && (mesh->getPolyRefBase(tile) | index) == ref && index < static_cast<unsigned>(tile->header->polyCount) &&
      dtVisfinite(to) && dtVisfinite(corridor.getPos())) {
    const dtPoly& poly = tile->polys[index];
    float verts[DT_VERTS_PER_POLYGON * 3];
    for (int k = 0; k < poly.vertCount; ++k) dtVcopy(&verts[k * 3], &tile->verts[poly.verts[k] * 3]);
    if (poly.getType() == DT_POLYTYPE_GROUND && dtPointInPolygon(to, verts, poly.vertCount)) {
      float height = corridor.getPos()[1];
      if (!surfaceHeight(static_cast<int>(index), to, height)) query->getPolyHeight(ref, to, &height);
      // The corridor keeps its position as the first of its fields and lends it out read-only;
      // it is written here as its own move would write it.
      float* pos = const_cast<float*>(corridor.getPos());
      dtVset(pos, to[0], height, to[2]);
      if (kept) kept->insideRef = ref, dtVcopy(kept->insideAt, pos);
      return;
    }
  }
  corridor.movePosition(to, query.get(), &filter);
}

bool NavWorld::Impl::surfaceHeight(int index, const float* p, float& height) const {
  const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh.get())->getTile(0);
  if (!tile->detailMeshes || index >= tile->header->detailMeshCount) return false;
  const dtPoly& poly = tile->polys[index];
  const dtPolyDetail& detail = tile->detailMeshes[index];
  // The first of its triangles to hold the point, in the tile's order, gives the height.
  for (unsigned j = 0; j < detail.triCount; ++j) {
    const unsigned char* t = &tile->detailTris[(detail.triBase + j) * 4];
    const float* v[3];
    for (int k = 0; k < 3; ++k)
      v[k] = t[k] < poly.vertCount ? &tile->verts[poly.verts[t[k]] * 3]
                                   : &tile->detailVerts[(detail.vertBase + (t[k] - poly.vertCount)) * 3];
    float h;
    if (dtClosestHeightPointTriangle(p, v[0], v[1], v[2], h)) {
      height = h;
      return true;
    }
  }
  return false;
}

void NavWorld::Impl::stepStepped(float dt) {
  if (stepped.empty()) return;
  auto agent = [&](int slot) -> dtCrowdAgent& { return *slots[static_cast<std::size_t>(slot)]; };
  for (int i : stepped) agent(i).state = DT_CROWDAGENT_STATE_WALKING;

  // A corridor cut short of the target it has not reached is planned again now and then.
  for (int i : stepped) {
    dtCrowdAgent& a = agent(i);
    a.targetReplanTime += dt;
    if (walkingTo(a) && a.targetReplanTime > kReplanEvery && a.corridor.getPathCount() < kCheckAhead &&
        a.corridor.getLastPoly() != a.targetRef)
      plan(a);
  }

  // The walls near each agent, gathered again once it has moved a quarter of its range from where
  // they were gathered (the crowd also gathers them when one of their polygons is gone or fails
  // the filter, which cannot happen on a mesh that stands with one filter; walls never gathered,
  // or forgotten, lie infinitely far): now if it steers round others this step, else owed. And
  // its neighbours, from where everyone stands now.
  for (int i : stepped) {
    dtCrowdAgent& a = agent(i);
    OwedWalls& owed = owedOf(i);
    const float wallsEvery = a.params.collisionQueryRange * 0.25f;
    if (!(dtVdist2DSqr(a.npos, owed.who ? owed.at : a.boundary.getCenter()) <= dtSqr(wallsEvery))) {
      owed.who = a.params.userData;
      owed.ref = a.corridor.getFirstPoly();
      dtVcopy(owed.at, a.npos);
      owed.range = a.params.collisionQueryRange;
    }
    if (a.params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) gatherOwed(i);
    a.nneis = 0;
    const float range = a.params.collisionQueryRange;
    for (int j : stepped) {
      if (j == i) continue;
      const dtCrowdAgent& b = agent(j);
      float diff[3];
      dtVsub(diff, a.npos, b.npos);
      if (std::fabs(diff[1]) >= (a.params.height + b.params.height) / 2.0f) continue;
      diff[1] = 0;
      const float d = dtVlenSqr(diff);
      if (d > dtSqr(range)) continue;
      a.nneis = addNeighbour(j, d, a.neis, a.nneis, DT_CROWDAGENT_MAX_NEIGHBOURS);
    }
  }

  // The corners ahead, and a look for a shortcut past the next one.
  for (int i : stepped) {
    dtCrowdAgent& a = agent(i);
    if (!walkingTo(a)) continue;
    a.ncorners = cornersOf(a.corridor, a.cornerVerts, a.cornerFlags, a.cornerPolys, DT_CROWDAGENT_MAX_CORNERS, edgesOf(i));
    if (a.ncorners < 0)
      a.ncorners = a.corridor.findCorners(a.cornerVerts, a.cornerFlags, a.cornerPolys, DT_CROWDAGENT_MAX_CORNERS, query.get(),
                                          &filter);
    if ((a.params.updateFlags & DT_CROWD_OPTIMIZE_VIS) && a.ncorners > 0)
      a.corridor.optimizePathVisibility(&a.cornerVerts[std::min(1, a.ncorners - 1) * 3], a.params.pathOptimizationRange,
                                        query.get(), &filter);
  }

  // The velocity each wants: towards the next corner, turning early towards the one after it,
  // slowing inside twice its radius of the end, and kept apart from its neighbours. Without a
  // target it stays as it was left (nothing, after a reset).
  for (int i : stepped) {
    dtCrowdAgent& a = agent(i);
    if (a.targetState == DT_CROWDAGENT_TARGET_NONE) continue;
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
    const float slowDown = a.params.radius * 2;
    float toGoal = slowDown;
    if (a.ncorners > 0 && (a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END))
      toGoal = std::min(dtVdist2D(a.npos, &a.cornerVerts[(a.ncorners - 1) * 3]), slowDown);
    a.desiredSpeed = a.params.maxSpeed;
    dtVscale(dvel, dvel, a.desiredSpeed * (toGoal / slowDown));

    if (a.params.updateFlags & DT_CROWD_SEPARATION) {
      const float apart = a.params.collisionQueryRange;
      const float invApart = 1.0f / apart;
      float w = 0;
      float disp[3] = {0, 0, 0};
      for (int j = 0; j < a.nneis; ++j) {
        const dtCrowdAgent& b = agent(a.neis[j].idx);
        float diff[3];
        dtVsub(diff, a.npos, b.npos);
        diff[1] = 0;
        const float d = dtVlenSqr(diff);
        if (d < 0.00001f || d > dtSqr(apart)) continue;
        const float dist = std::sqrt(d);
        const float weight = a.params.separationWeight * (1.0f - dtSqr(dist * invApart));
        dtVmad(disp, disp, diff, weight / dist);
        w += 1.0f;
      }
      if (w > 0.0001f) {
        dtVmad(dvel, dvel, disp, 1.0f / w);
        const float speedSqr = dtVlenSqr(dvel);
        const float desiredSqr = dtSqr(a.desiredSpeed);
        if (speedSqr > desiredSqr) dtVscale(dvel, dvel, desiredSqr / speedSqr);
      }
    }
    dtVcopy(a.dvel, dvel);
  }

  // The velocity taken: round neighbours and the walls facing it, as the crowd's sampling takes it.
  for (int i : stepped) {
    dtCrowdAgent& a = agent(i);
    if (!(a.params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE)) {
      dtVcopy(a.nvel, a.dvel);
      continue;
    }
    sampler.reset();
    for (int j = 0; j < a.nneis; ++j) {
      const dtCrowdAgent& b = agent(a.neis[j].idx);
      sampler.addCircle(b.npos, b.params.radius, b.vel, b.dvel);
    }
    for (int j = 0; j < a.boundary.getSegmentCount(); ++j) {
      const float* s = a.boundary.getSegment(j);
      if (dtTriArea2D(a.npos, s, s + 3) < 0.0f) continue;
      sampler.addSegment(s, s + 3);
    }
    sampler.sample(a.npos, a.params.radius, a.desiredSpeed, a.vel, a.dvel, a.nvel,
                   *crowd->getObstacleAvoidanceParams(a.params.obstacleAvoidanceType));
  }

  // The acceleration each may take this step, and the move it makes.
  for (int i : stepped) {
    dtCrowdAgent& a = agent(i);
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
  }

  // Agents that overlap are pushed apart, a share of the overlap at a time, four times over.
  constexpr float kResolve = 0.7f;
  for (int round = 0; round < 4; ++round) {
    for (int i : stepped) {
      dtCrowdAgent& a = agent(i);
      dtVset(a.disp, 0, 0, 0);
      float w = 0;
      for (int j = 0; j < a.nneis; ++j) {
        const int k = a.neis[j].idx;
        const dtCrowdAgent& b = agent(k);
        float diff[3];
        dtVsub(diff, a.npos, b.npos);
        diff[1] = 0;
        float dist = dtVlenSqr(diff);
        if (dist > dtSqr(a.params.radius + b.params.radius)) continue;
        dist = std::sqrt(dist);
        float pen = (a.params.radius + b.params.radius) - dist;
        if (dist < 0.0001f) {
          // On top of each other: apart sideways to where each is heading, opposite ways.
          if (i > k)
            dtVset(diff, -a.dvel[2], 0, a.dvel[0]);
          else
            dtVset(diff, a.dvel[2], 0, -a.dvel[0]);
          pen = 0.01f;
        } else {
          pen = (1.0f / dist) * (pen * 0.5f) * kResolve;
        }
        dtVmad(a.disp, a.disp, diff, pen);
        w += 1.0f;
      }
      if (w > 0.0001f) dtVscale(a.disp, a.disp, 1.0f / w);
    }
    for (int i : stepped) dtVadd(agent(i).npos, agent(i).npos, agent(i).disp);
  }

  // Along the mesh's surface, sliding along its edges, at the height of the polygon it ends on.
  for (int i : stepped) {
    dtCrowdAgent& a = agent(i);
    moveOnSurface(a.corridor, a.npos, edgesOf(i));
    dtVcopy(a.npos, a.corridor.getPos());
    if (a.targetState == DT_CROWDAGENT_TARGET_NONE || a.targetState == DT_CROWDAGENT_TARGET_VELOCITY) {
      a.corridor.reset(a.corridor.getFirstPoly(), a.npos);
      a.partial = false;
    }
  }
}

}  // namespace engine
