// Navigation agents on the two-floor level: each rule the monsters rely on, one case each.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/physics/physics_world.h"
#include "nav_fixture.h"

namespace engine::test {
namespace {

void expectNear(Vec3 a, Vec3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

class Agents : public ::testing::Test {
 protected:
  void SetUp() override {
    buildTwoFloors(rt);
    agent = makeAgent(rt, "Monster", kWest);
  }
  Vec3 at() const { return agent->transform().position(); }
  Runtime rt;
  NavWorld& nav = NavWorld::of(rt);
  NavMeshAgent* agent = nullptr;
};

TEST_F(Agents, WalksThroughTheDoorAndUpTheStair) {
  ASSERT_TRUE(agent->setDestination(kUpstairs));
  walkUntilStill(rt, *agent);
  expectNear(at(), kUpstairs, 0.1f);
  EXPECT_LT(agent->remainingDistance(), 0.1f);
}

// Alone, the agent keeps to its path round the wall's end and through the door: every frame it
// stands on the mesh (which keeps its radius from the walls), and it walks hardly more than the
// path.
TEST_F(Agents, AloneItKeepsToThePathRoundTheWallAndThroughTheDoor) {
  NavPath planned;
  ASSERT_TRUE(nav.calculatePath(kWest, kEast, planned));
  ASSERT_GE(planned.corners.size(), 3u);  // it bends round the wall's end at the door
  ASSERT_TRUE(agent->setDestination(kEast));
  float walked = 0;
  Vec3 last = at();
  for (int frame = 0; frame < 60 * 20 && distance(at(), kEast) > 0.05f; ++frame) {
    rt.step();
    walked += distance(at(), last);
    last = at();
    NavMeshHit ground;
    ASSERT_TRUE(nav.samplePosition(at(), 0.05f, ground)) << "off the mesh at frame " << frame;
    ASSERT_LT(ground.distance, 1e-3f);
  }
  expectNear(at(), kEast, 0.05f);
  EXPECT_LT(walked, planned.length() * 1.03f);  // the turns are rounded a little
}

// Sent somewhere else while walking (on past the door, back round the wall's end, up the stair),
// the agent has the whole new way from the next step on, stays on the mesh every frame and gets
// there, walking little more than the new way plus what it takes to turn at its acceleration.
TEST_F(Agents, ReplannedWhileWalkingItTakesTheWholeNewWayThere) {
  struct Case {
    Vec3 first;
    float after;  // s
    Vec3 then;
  };
  const Case cases[] = {
      {kEast, 1.0f, kUnder},                  // on, through the door and beyond
      {kEast, 3.0f, kWest + Vec3{0, 0, -4}},  // turned back through the door it passed
      {kEast, 2.0f, kUpstairs},               // up the stair instead
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "then " << c.then.x << " " << c.then.y << " " << c.then.z);
    ASSERT_TRUE(agent->warp(kWest));
    ASSERT_TRUE(agent->setDestination(c.first));
    rt.stepSeconds(c.after);
    ASSERT_GT(agent->velocity().length(), 1.0f);
    ASSERT_TRUE(agent->setDestination(c.then));
    rt.step();
    NavPath planned;
    ASSERT_TRUE(nav.calculatePath(agent->position(), c.then, planned));
    EXPECT_FALSE(agent->pathPending());
    EXPECT_EQ(agent->path().status, NavPathStatus::Complete);
    EXPECT_NEAR(agent->remainingDistance(), planned.length(), 0.05f);
    const float speed = agent->velocity().length();
    float walked = 0;
    Vec3 last = at();
    for (int frame = 0; frame < 60 * 20 && distance(agent->position(), c.then) > 0.05f; ++frame) {
      rt.step();
      walked += distance(at(), last);
      last = at();
      NavMeshHit ground;
      ASSERT_TRUE(nav.samplePosition(agent->position(), 0.05f, ground)) << "off the mesh at frame " << frame;
      ASSERT_LT(ground.distance, 1e-3f);
    }
    expectNear(agent->position(), c.then, 0.05f);
    // Turning back costs the way to stop and come back at its acceleration (and a little more: it
    // turns as it slows, on a curve).
    EXPECT_LT(walked, planned.length() * 1.03f + 1.5f * speed * speed / agent->acceleration);
  }
}

TEST_F(Agents, PathIsPendingUntilComputedAndTheSameDestinationDoesNotReplan) {
  ASSERT_TRUE(agent->setDestination(kEast));
  EXPECT_TRUE(agent->pathPending());
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->remainingDistance(), std::numeric_limits<float>::infinity());
  rt.step();
  EXPECT_FALSE(agent->pathPending());
  EXPECT_TRUE(agent->hasPath());
  rt.stepFrames(10);
  EXPECT_TRUE(agent->setDestination(kEast));
  EXPECT_FALSE(agent->pathPending());  // the same point: the path stands
  EXPECT_TRUE(agent->setDestination(kEast + Vec3{0, 0, 1}));
  EXPECT_TRUE(agent->pathPending());
}

TEST_F(Agents, RemainingDistanceRunsAlongThePath) {
  NavPath planned;
  ASSERT_TRUE(nav.calculatePath(kWest, kEast, planned));
  agent->setDestination(kEast);
  rt.step();
  float first = agent->remainingDistance();
  // Along the bend through the door, not the straight 10 m.
  EXPECT_NEAR(first, planned.length(), 0.2f);
  EXPECT_GT(first, 12.0f);
  rt.stepSeconds(1);
  float later = agent->remainingDistance();
  EXPECT_NEAR(later, agent->path().length(), 1e-3f);
  EXPECT_LT(later, first - 2.0f);
}

TEST_F(Agents, AnUnreachableDestinationEndsAtThePartialPathsEnd) {
  NavPath planned;
  ASSERT_TRUE(nav.calculatePath(kWest, kLedge, planned));
  agent->setDestination(kLedge);
  rt.step();
  EXPECT_NEAR(agent->remainingDistance(), planned.length(), 0.3f);
  walkUntilStill(rt, *agent);
  expectNear(at(), planned.corners.back(), 0.15f);
  EXPECT_LT(agent->remainingDistance(), 0.15f);
}

TEST_F(Agents, StopsAtTheStoppingDistance) {
  agent->stoppingDistance = 2;
  agent->setDestination(kWest + Vec3{-4, 0, 0});
  walkUntilStill(rt, *agent);
  EXPECT_NEAR(agent->remainingDistance(), 2.0f, 0.1f);
  EXPECT_NEAR(at().x, -7.0f, 0.1f);
}

TEST_F(Agents, StopAndResumeKeepThePath) {
  agent->setDestination(kEast);
  rt.stepSeconds(1);
  agent->setStopped(true);
  rt.stepSeconds(1);  // slows to a stop at its acceleration
  Vec3 stoppedAt = at();
  float left = agent->remainingDistance();
  rt.stepSeconds(1);
  expectNear(at(), stoppedAt, 1e-3f);
  EXPECT_TRUE(agent->hasPath());
  EXPECT_NEAR(agent->remainingDistance(), left, 1e-3f);
  agent->setStopped(false);
  walkUntilStill(rt, *agent);
  expectNear(at(), kEast, 0.1f);
}

TEST_F(Agents, WarpWhileDisabledThenEnableLandsThereAndClearsStopped) {
  agent->setStopped(true);
  agent->setEnabled(false);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_TRUE(agent->warp(kUpstairs));
  expectNear(at(), kUpstairs, 1e-4f);
  agent->transform().setPosition(kUpstairs + Vec3{0.3f, 0.5f, 0});  // the death camera nudges it
  agent->setEnabled(true);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->isStopped());
  expectNear(at(), kUpstairs + Vec3{0.3f, 0, 0}, 0.1f);  // on floor 1, not on floor 0 below
  EXPECT_TRUE(agent->setDestination(kUnder));
}

TEST_F(Agents, WarpWhileEnabledForgetsThePath) {
  agent->setDestination(kEast);
  rt.stepFrames(5);
  EXPECT_TRUE(agent->warp(kUnder));
  expectNear(at(), kUnder, 0.1f);
  EXPECT_FALSE(agent->hasPath());
  rt.stepSeconds(1);
  expectNear(at(), kUnder, 0.1f);
}

TEST_F(Agents, FollowsItsObjectWhenOtherCodeMovesIt) {
  rt.step();
  // A small push slides along the mesh.
  agent->transform().setPosition(kWest + Vec3{0.3f, 0, 0.2f});
  rt.step();
  expectNear(agent->position(), kWest + Vec3{0.3f, 0, 0.2f}, 0.02f);
  // A push into the wall stops at its margin.
  agent->transform().setPosition({-1.0f, 0, 0});
  rt.step();
  agent->transform().setPosition({-0.2f, 0, 0});
  rt.step();
  EXPECT_LT(agent->position().x, -0.55f);
  EXPECT_NEAR(at().x, agent->position().x, 1e-4f);
  // A long jump puts it where it was put, and it keeps its destination.
  agent->setDestination(kWest);
  rt.step();
  agent->transform().setPosition(kUnder);
  rt.step();
  expectNear(agent->position(), kUnder, 0.2f);
  EXPECT_TRUE(agent->hasDestination());
  walkUntilStill(rt, *agent);
  expectNear(at(), kWest, 0.1f);
}

// An animated monster has its object's pose written every frame without being moved. Only a new
// position is something to follow: turned, scaled or its pose rewritten in place, the agent walks
// (its path, its walls, its steering) exactly as one left alone, under a parent too.
TEST(AgentFollow, AnObjectTurnedOrRewrittenInPlaceIsNotFollowed) {
  struct Touch {
    const char* what;
    void (*apply)(Transform&, int frame);
  } touches[] = {
      {"turned", [](Transform& t, int frame) { t.setRotation(Quat::euler(0, 7.0f * static_cast<float>(frame), 0)); }},
      {"scaled", [](Transform& t, int frame) { t.setLocalScale(Vec3{1, 1, 1} * (1 + 0.01f * static_cast<float>(frame % 3))); }},
      {"its pose written whole, in place",
       [](Transform& t, int frame) {
         t.setLocalPositionAndRotation(t.localPosition(), Quat::euler(0, -5.0f * static_cast<float>(frame), 0));
       }},
  };
  for (bool parented : {false, true}) {
    auto walk = [&](const Touch* touch) {
      Runtime rt;
      buildTwoFloors(rt);
      Object* rig = rt.createObject("Rig");
      rig->transform().setPosition({0.3f, 0, -0.7f});
      rig->transform().setRotation(Quat::euler(0, 33, 0));
      NavMeshAgent* agent = makeAgent(rt, "Monster", kWest);
      if (parented) agent->transform().setParent(&rig->transform());
      agent->setDestination(kEast);
      std::vector<Vec3> track;
      for (int frame = 0; frame < 300; ++frame) {
        rt.step();
        track.push_back(agent->position());
        if (touch) touch->apply(agent->transform(), frame);
      }
      return track;
    };
    const std::vector<Vec3> alone = walk(nullptr);
    EXPECT_LT(distance(alone.back(), kEast), 0.2f);
    for (const Touch& touch : touches) {
      SCOPED_TRACE(testing::Message() << touch.what << (parented ? ", under a parent" : ""));
      const std::vector<Vec3> touched = walk(&touch);
      const auto apart = std::mismatch(touched.begin(), touched.end(), alone.begin()).first;
      EXPECT_TRUE(apart == touched.end()) << "apart from frame " << (apart - touched.begin());
    }
  }
}

TEST_F(Agents, TimeScaleZeroFreezesIt) {
  agent->setDestination(kEast);
  rt.stepSeconds(0.5);
  Vec3 before = at();
  rt.time().setTimeScale(0);
  rt.stepFrames(30);
  expectNear(at(), before, 1e-5f);
  rt.time().setTimeScale(1);
  rt.stepSeconds(0.5);
  EXPECT_GT(distance(at(), before), 0.5f);
}

TEST_F(Agents, TurnsItsObjectTowardWhereItWalks) {
  agent->setDestination(kWest + Vec3{0, 0, -4});
  rt.stepSeconds(1.5);
  Vec3 forward = agent->transform().forward();
  EXPECT_LT(forward.z, -0.95f);
  agent->updateRotation = false;
  Quat held = agent->transform().rotation();
  agent->setDestination(kWest + Vec3{-4, 0, -4});
  rt.stepSeconds(1);
  EXPECT_NEAR(angleBetween(held, agent->transform().rotation()), 0, 1e-3f);
}

TEST_F(Agents, BaseOffsetRaisesTheObject) {
  agent->baseOffset = 1;
  agent->warp(kEast);
  EXPECT_NEAR(at().y, 1.0f, 0.05f);
  EXPECT_NEAR(agent->position().y, 0.0f, 0.05f);
}

// Two agents walking at each other, and the positions after a fixed number of frames.
std::vector<Vec3> crossing(std::uint64_t seed, float* closest) {
  Runtime rt({GameTime::kDefaultFrameDelta, seed});
  buildTwoFloors(rt);
  NavMeshAgent* a = makeAgent(rt, "A", {10, 0, 1});
  NavMeshAgent* b = makeAgent(rt, "B", {18, 0, 1});
  a->setDestination({18, 0, 1});
  b->setDestination({10, 0, 1});
  *closest = 100;
  for (int i = 0; i < 240; ++i) {
    rt.step();
    *closest = std::min(*closest, distance(a->position(), b->position()));
  }
  return {a->position(), b->position()};
}

TEST(AgentCrowd, AgentsSteerAroundEachOtherAndRunsRepeat) {
  float closest1 = 0, closest2 = 0;
  std::vector<Vec3> first = crossing(7, &closest1);
  std::vector<Vec3> second = crossing(7, &closest2);
  EXPECT_GT(closest1, 0.8f);  // two radii of 0.5 never overlap much
  EXPECT_EQ(first, second);
  EXPECT_EQ(closest1, closest2);
  expectNear(first[0], {18, 0, 1}, 0.3f);
  expectNear(first[1], {10, 0, 1}, 0.3f);
}

// Three agents sent to one spot hold each other round it and come to stand there: they stay put
// with their paths, while a fourth walks past them (steering round them as round anyone), and
// when one is sent elsewhere it goes and the other two close in on the spot.
TEST(AgentCrowd, AgentsHeldRoundOneSpotStandTillSomethingChanges) {
  Runtime rt;
  buildTwoFloors(rt);
  const Vec3 spot{-5, 0, -2};
  std::vector<NavMeshAgent*> held;
  for (Vec3 from : {Vec3{-8, 0, -4}, Vec3{-2, 0, -4}, Vec3{-5, 0, 2}}) {
    held.push_back(makeAgent(rt, "Rat", from));
    held.back()->radius = 0.1f;
    held.back()->speed = 1.6f;
    held.back()->acceleration = 10;
    ASSERT_TRUE(held.back()->setDestination(spot));
  }
  rt.stepSeconds(8);
  std::vector<Vec3> stood;
  std::vector<float> left;
  for (NavMeshAgent* a : held) {
    stood.push_back(a->transform().position());
    left.push_back(a->remainingDistance());
  }
  ASSERT_GT(*std::max_element(left.begin(), left.end()), 0.3f);  // not all three fit on the spot

  NavMeshAgent* walker = makeAgent(rt, "Walker", {-9, 0, -2});
  ASSERT_TRUE(walker->setDestination({-1, 0, -2}));
  float closest = 1e9f;
  for (int frame = 0; frame < 60 * 8; ++frame) {
    rt.step();
    for (NavMeshAgent* a : held) closest = std::min(closest, distance(a->position(), walker->position()));
  }
  EXPECT_LT(distance(walker->position(), {-1, 0, -2}), 0.3f);
  EXPECT_GT(closest, 0.45f);  // radii of 0.5 and 0.1 never overlap much
  walker->object().setActive(false);
  rt.stepSeconds(4);
  for (std::size_t i = 0; i < held.size(); ++i) {
    SCOPED_TRACE(i);
    // Back at rest (wherever the walker left them): nothing moves, the paths stand.
    const Vec3 now = held[i]->transform().position();
    rt.stepSeconds(2);
    EXPECT_EQ(held[i]->transform().position(), now);
    EXPECT_TRUE(held[i]->hasPath());
    EXPECT_EQ(held[i]->velocity(), Vec3{});
  }

  // One sent elsewhere goes there; the two it held come out of their rest and shift.
  std::vector<Vec3> before;
  for (NavMeshAgent* a : held) before.push_back(a->position());
  ASSERT_TRUE(held[0]->setDestination(kWest + Vec3{-4, 0, 4}));
  rt.stepSeconds(8);
  EXPECT_LT(distance(held[0]->position(), kWest + Vec3{-4, 0, 4}), 0.3f);
  EXPECT_GT(std::max(distance(held[1]->position(), before[1]), distance(held[2]->position(), before[2])), 0.01f);
}

// Past the first crowd's room (sixteen) the crowd grows: every agent is on the mesh, and the ones
// already walking stay where they were and keep their destinations.
TEST(AgentCrowd, TwentyAgentsAllWalkToTheirDestinations) {
  Runtime rt;
  buildTwoFloors(rt);
  std::vector<NavMeshAgent*> agents;
  std::vector<Vec3> goals;
  auto add = [&](int i) {
    const float z = i % 2 ? 2.0f : -2.0f;
    const Vec3 at{1.5f + 1.8f * static_cast<float>(i / 2), 0, z};
    agents.push_back(makeAgent(rt, "Walker", at));
    agents.back()->radius = 0.1f;  // small: each walks its own way, out of the others' reach
    goals.push_back(at + Vec3{0, 0, 1.5f});
    EXPECT_TRUE(agents.back()->setDestination(goals.back()));
  };
  for (int i = 0; i < 16; ++i) add(i);
  rt.stepSeconds(0.3);
  std::vector<Vec3> before;
  for (NavMeshAgent* a : agents) before.push_back(a->position());
  for (int i = 16; i < 20; ++i) add(i);
  for (std::size_t i = 0; i < agents.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(agents[i]->isOnNavMesh());
    EXPECT_TRUE(agents[i]->hasDestination());
    if (i < before.size()) expectNear(agents[i]->position(), before[i], 0.05f);
  }
  rt.stepSeconds(3);
  for (std::size_t i = 0; i < agents.size(); ++i) {
    SCOPED_TRACE(i);
    expectNear(agents[i]->position(), goals[i], 0.3f);
  }
}

struct ZoneLog : Component {
  std::vector<std::string> events;
  void onTriggerEnter(Collider& other) override { events.push_back("enter " + other.object().name()); }
  void onTriggerExit(Collider& other) override { events.push_back("exit " + other.object().name()); }
};

TEST_F(Agents, WalkingThroughATriggerFiresIt) {
  Object* zone = rt.createObject("Door");
  zone->transform().setPosition({-2, 1, 0});
  auto* box = zone->addComponent<BoxCollider>();
  box->size = {0.5f, 2, 4};
  box->isTrigger = true;
  auto* log = zone->addComponent<ZoneLog>();
  agent->object().addComponent<CapsuleCollider>()->center = {0, 1, 0};
  agent->setDestination({-2, 0, 0});  // stops inside the zone
  rt.stepSeconds(3);
  EXPECT_EQ(log->events, (std::vector<std::string>{"enter Monster"}));
  agent->setDestination(kWest);
  rt.stepSeconds(3);
  EXPECT_EQ(log->events, (std::vector<std::string>{"enter Monster", "exit Monster"}));
}

TEST(AgentOffMesh, AnAgentAwayFromTheMeshStaysPutAndSaysSo) {
  Runtime rt;
  buildTwoFloors(rt);
  log::Capture capture;
  NavMeshAgent* agent = makeAgent(rt, "Lost", {100, 0, 100});
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->setDestination(kWest));
  rt.stepFrames(5);
  EXPECT_EQ(agent->transform().position(), (Vec3{100, 0, 100}));
  EXPECT_EQ(capture.count("not near the navigation mesh"), 1);
}

}  // namespace
}  // namespace engine::test
