// The world steps its agents itself, standing in for Detour's crowd: agents crossing through the
// door from both sides (neighbours, walls, steering apart, bumping into each other), one of them
// small and coming from elsewhere, must walk where Detour's crowd on a copy of the mesh walks
// them, to the bit, frame after frame. The crowd is set up as the world sets its own up, and asked
// each frame what the world's rules ask (who steers round others, when to look for a shortcut).
#include <DetourCrowd.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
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

TEST(CrowdStep, AgentsWalkWhereDetoursCrowdWalksThem) {
  Runtime rt;
  buildTwoFloors(rt);
  NavWorld& nav = NavWorld::of(rt);
  Reference reference(nav);
  const Walker walkers[] = {
      {{-4, 0, 4}, {4, 0, 3.6f}, 0.35f, 1.5f, 8},     // east through the door
      {{4, 0, 4.4f}, {-4, 0, 3.8f}, 0.35f, 1.5f, 8},  // west through it, meeting the first there
      {{-3, 0, 3}, {3, 0, 4.5f}, 0.5f, 3.5f, 8},      // a larger, quicker one behind the first
      {{-6, 0, -3}, {3, 0, 4.5f}, 0.1f, 1.6f, 10},    // a small one from the south, to the same spot
      {{-4.3f, 0, 4.2f}, {-6, 0, -4}, 0.35f, 1.5f, 8},  // one overlapping the first, walking away
  };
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

  // What the world asks of its crowd before each step: steering round others only with another
  // within reach, and a look for a shortcut when the corner after next is new or now and then.
  std::vector<std::vector<float>> looked(agents.size());
  std::vector<float> since(agents.size(), 0.25f);
  int crowded = 0, touching = 0;
  for (int frame = 0; frame < 60 * 12; ++frame) {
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
      crowded += others;
    }
    crowd->update(dt, nullptr);
    for (int i = 0; i < n; ++i) {
      const dtCrowdAgent* a = crowd->getAgent(i);
      SCOPED_TRACE(testing::Message() << "frame " << frame << ", walker " << i);
      ASSERT_TRUE(same(a->npos, agents[i]->position()));
      ASSERT_TRUE(same(a->vel, agents[i]->velocity()));
      for (int j = i + 1; j < n; ++j) {
        touching += distance(agents[i]->position(), agents[j]->position()) < walkers[i].radius + walkers[j].radius;
      }
    }
  }
  dtFreeCrowd(crowd);
  EXPECT_GT(crowded, 1000);  // agents had others near for many frames
  EXPECT_GT(touching, 0);    // and some overlapped, to be pushed apart
  for (std::size_t i = 0; i < agents.size(); ++i) EXPECT_GT(distance(agents[i]->position(), walkers[i].from), 3.0f) << i;
}

}  // namespace
}  // namespace engine::test
