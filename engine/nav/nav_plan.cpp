// Planning destinations on the polygon graph.
//
// A destination is planned in one search on the polygon graph when it is asked for, for every
// agent, instead of the crowd's search cut into slices: a first short slice towards the target,
// then the rest queued and searched on from that slice's end a frame or more later, the two joined,
// and shortcut searches later still to mend the joint. The whole search gives the corridor the
// path queries give at once, and the agent walks it from the first step.
#include <cmath>

#include "engine/nav/nav_internal.h"

namespace engine {

namespace {

constexpr int kCorridorRoom = 255;       // polygons: less than the crowd's corridors hold (256)

}  // namespace

bool NavWorld::Impl::plan(dtCrowdAgent& a) {
  dtPolyRef polys[kCorridorRoom];
  int count = 0;
  if (a.corridor.getPathCount() == 0 ||
      !findCorridor(a.corridor.getFirstPoly(), a.targetRef, toVec3(a.npos), toVec3(a.targetPos), polys, count, kCorridorRoom) ||
      count == 0)
    return false;
  float end[3];
  dtVcopy(end, a.targetPos);
  a.partial = polys[count - 1] != a.targetRef;
  if (a.partial && dtStatusFailed(query->closestPointOnPoly(polys[count - 1], a.targetPos, end, nullptr))) return false;
  a.corridor.setCorridor(end, polys, count);
  a.boundary.reset();
  forgetOwed(a);
  a.targetState = DT_CROWDAGENT_TARGET_VALID;
  a.targetReplan = false;
  a.targetReplanTime = 0;
  a.targetPathqRef = DT_PATHQ_INVALID;
  return true;
}

void NavWorld::Impl::planRequests() {
  for (int i : live) {
    dtCrowdAgent& a = *slots[static_cast<std::size_t>(i)];
    if (a.state == DT_CROWDAGENT_STATE_WALKING && a.targetState == DT_CROWDAGENT_TARGET_REQUESTING) plan(a);
  }
}

}  // namespace engine
