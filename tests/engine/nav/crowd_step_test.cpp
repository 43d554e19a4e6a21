// The world steps its agents itself, standing in for Detour's crowd: agents crossing through the
// door from both sides (neighbours, walls, steering apart, bumping into each other), one of them
// small and coming from elsewhere, must walk where Detour's crowd on a copy of the mesh walks
// them, to the bit, frame after frame. The crowd is set up as the world sets its own up, and asked
// each frame what the world's rules ask (who steers round others, when to look for a shortcut).
#include <DetourCrowd.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "detour_reference.h"
#include "nav_fixture.h"

namespace engine::test {
namespace {

struct Walker {
  Vec3 from, to;
  float radius, speed, acceleration;
};

// The crowd's settings for an agent as the world gives them (no search to mend corridors: the
// world's corridors come from whole searches).
dtCrowdAgentParams paramsFor(const Walker& w) {
  dtCrowdAgentParams p{};
  p.radius = w.radius;
  p.height = 2;
  p.maxAcceleration = w.acceleration;
  p.maxSpeed = w.speed;
  p.collisionQueryRange = w.radius * 12;
  p.pathOptimizationRange = w.radius * 30;
  p.separationWeight = 2;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS;
  return p;
}

bool same(const float* a, Vec3 b) { return a[0] == b.x && a[1] == b.y && a[2] == b.z; }

// Walks `walkers` in the world and in Detour's crowd on a copy of its mesh side by side for
// `frames` frames, the crowd set up as the world sets its own up and asked each frame what the
// world's rules ask (who steers round others, when to look for a shortcut); `each` sees both after
// every frame (the frame, the crowd, Detour's query on the copy, and the world's agents) and says
// whether to go on.
using SideBySide = std::function<bool(int, dtCrowd&, const Reference&, const std::vector<NavMeshAgent*>&)>;

void walkSideBySide(const std::vector<Walker>& walkers, int frames, const SideBySide& each) {
  Runtime rt;
  buildTwoFloors(rt);
  NavWorld& nav = NavWorld::of(rt);
  Reference reference(nav);
  dtCrowd* crowd = dtAllocCrowd();
  ASSERT_TRUE(crowd->init(16, 2.0f, reference.mesh));
  dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 2;
  crowd->setObstacleAvoidanceParams(0, &avoid);

  std::vector<NavMeshAgent*> agents;
  for (const Walker& w : walkers) {
    NavMeshAgent* agent = makeAgent(rt, "Walker", w.from);
    agent->radius = w.radius;
    agent->speed = w.speed;
    agent->acceleration = w.acceleration;
    agent->autoBraking = false;  // the crowd's own slowing into the end only
    agent->setEnabled(false);    // again, with its settings
    agent->setEnabled(true);
    ASSERT_TRUE(agent->setDestination(w.to));
    Vec3 at, goal;
    dtPolyRef ref = 0, goalRef = 0;
    ASSERT_TRUE(reference.nearest(w.from, {2, 3, 2}, at, ref));
    ASSERT_TRUE(reference.nearest(w.to, {2, 4, 2}, goal, goalRef));
    const dtCrowdAgentParams p = paramsFor(w);
    const float start[3] = {at.x, at.y, at.z}, end[3] = {goal.x, goal.y, goal.z};
    ASSERT_EQ(crowd->addAgent(start, &p), static_cast<int>(agents.size()));
    ASSERT_TRUE(crowd->requestMoveTarget(static_cast<int>(agents.size()), goalRef, end));
    agents.push_back(agent);
  }

  std::vector<std::vector<float>> looked(agents.size());
  std::vector<float> since(agents.size(), 0.25f);
  for (int frame = 0; frame < frames; ++frame) {
    rt.step();
    const float dt = rt.time().delta();
    const int n = static_cast<int>(agents.size());
    for (int i = 0; i < n; ++i) {
      dtCrowdAgentParams p = paramsFor(walkers[i]);
      const dtCrowdAgent* a = crowd->getAgent(i);
      bool others = false;
      for (int j = 0; j < n && !others; ++j) {
        const dtCrowdAgent* b = crowd->getAgent(j);
        const float dx = b->npos[0] - a->npos[0], dy = b->npos[1] - a->npos[1], dz = b->npos[2] - a->npos[2];
        others = j != i && std::fabs(dy) < (p.height + b->params.height) * 0.5f &&
                 dx * dx + dz * dz <= p.collisionQueryRange * p.collisionQueryRange;
      }
      if (!others) p.updateFlags &= static_cast<unsigned char>(~(DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION));
      since[i] += dt;
      if (a->ncorners > 0) {
        const float* corner = &a->cornerVerts[std::min(1, a->ncorners - 1) * 3];
        if (since[i] >= 0.25f || looked[i].empty() || std::memcmp(corner, looked[i].data(), 3 * sizeof(float)) != 0) {
          looked[i].assign(corner, corner + 3);
          since[i] = 0;
        } else {
          p.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OPTIMIZE_VIS);
        }
      }
      crowd->updateAgentParameters(i, &p);
    }
    crowd->update(dt, nullptr);
    if (!each(frame, *crowd, reference, agents)) break;
  }
  dtFreeCrowd(crowd);
}

TEST(CrowdStep, AgentsWalkWhereDetoursCrowdWalksThem) {
  const std::vector<Walker> walkers = {
      {{-4, 0, 4}, {4, 0, 3.6f}, 0.35f, 1.5f, 8},     // east through the door
      {{4, 0, 4.4f}, {-4, 0, 3.8f}, 0.35f, 1.5f, 8},  // west through it, meeting the first there
      {{-3, 0, 3}, {3, 0, 4.5f}, 0.5f, 3.5f, 8},      // a larger, quicker one behind the first
      {{-6, 0, -3}, {3, 0, 4.5f}, 0.1f, 1.6f, 10},    // a small one from the south, to the same spot
      {{-4.3f, 0, 4.2f}, {-6, 0, -4}, 0.35f, 1.5f, 8},  // one overlapping the first, walking away
  };
  int crowded = 0, touching = 0;
  std::vector<NavMeshAgent*> last;
  walkSideBySide(walkers, 60 * 12, [&](int frame, dtCrowd& crowd, const Reference&, const std::vector<NavMeshAgent*>& agents) {
    const int n = static_cast<int>(agents.size());
    for (int i = 0; i < n; ++i) {
      const dtCrowdAgent* a = crowd.getAgent(i);
      SCOPED_TRACE(testing::Message() << "frame " << frame << ", walker " << i);
      EXPECT_TRUE(same(a->npos, agents[i]->position()));
      EXPECT_TRUE(same(a->vel, agents[i]->velocity()));
      if (!same(a->npos, agents[i]->position()) || !same(a->vel, agents[i]->velocity())) return false;
      crowded += (a->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) != 0;
      for (int j = i + 1; j < n; ++j) {
        touching += distance(agents[i]->position(), agents[j]->position()) < walkers[i].radius + walkers[j].radius;
      }
    }
    if (frame == 60 * 12 - 1) {
      for (int i = 0; i < n; ++i) EXPECT_GT(distance(agents[i]->position(), walkers[i].from), 3.0f) << i;
    }
    return true;
  });
  EXPECT_GT(crowded, 1000);  // agents had others near for many frames
  EXPECT_GT(touching, 0);    // and some overlapped, to be pushed apart
}

// The corners of an agent's whole way on (what path() and remainingDistance() read) are the ones
// Detour's corridor gives, to the bit, every frame of walks with turns round the wall's ends,
// through the door and up the stair: the world keeps what its funnel found past the first turn
// and reuses it while the corridor stands, so a kept turn that no longer holds shows here.
TEST(CrowdStep, AnAgentsWayOnIsDetoursCorridorsEveryFrame) {
  const std::vector<Walker> walkers = {
      {{-6, 0, -3}, {15, 3, 4}, 0.35f, 3.5f, 8},   // round the wall's south end, up the stair
      {{16, 3, 5}, {-5, 0, 4.5f}, 0.35f, 3.5f, 8},  // down the stair and back through the door
      {{-8, 0, 5}, {8, 0, -2}, 0.1f, 1.6f, 10},     // a small one through the door, to the stair's foot
  };
  int frames = 0, turns = 0;
  walkSideBySide(walkers, 60 * 14, [&](int frame, dtCrowd& crowd, const Reference& reference,
                                      const std::vector<NavMeshAgent*>& agents) {
    for (std::size_t i = 0; i < agents.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "frame " << frame << ", walker " << i);
      const dtCrowdAgent* a = crowd.getAgent(static_cast<int>(i));
      if (!same(a->npos, agents[i]->position())) {
        ADD_FAILURE() << "the walks part";
        return false;
      }
      float verts[256 * 3];
      unsigned char flags[256];
      dtPolyRef polys[256];
      const int n = const_cast<dtPathCorridor&>(a->corridor).findCorners(verts, flags, polys, 256, reference.query,
                                                                            &reference.filter);
      const NavPath path = agents[i]->path();
      if (path.corners.size() != static_cast<std::size_t>(n) + 1) {
        ADD_FAILURE() << path.corners.size() << " corners against " << n + 1;
        return false;
      }
      float left = 0;
      for (int k = 0; k < n; ++k) {
        if (!same(&verts[k * 3], path.corners[static_cast<std::size_t>(k) + 1])) {
          ADD_FAILURE() << "corner " << k;
          return false;
        }
        left += distance(path.corners[static_cast<std::size_t>(k)], path.corners[static_cast<std::size_t>(k) + 1]);
      }
      EXPECT_EQ(agents[i]->remainingDistance(), left);
      frames += 1;
      turns += n > 1;
    }
    return true;
  });
  EXPECT_GT(turns, 600);  // many frames had a turn ahead, and walked past several
  EXPECT_EQ(frames, 3 * 60 * 14);
}

}  // namespace
}  // namespace engine::test
