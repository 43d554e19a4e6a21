// Rigid bodies: the velocity law (gravity, forces, impulses, drag), kinematic toggling, direct
// poses, and collision hooks with a resting body.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "physics_fixture.h"

namespace engine::test {
namespace {

struct Floating : ::testing::Test {
  void SetUp() override {
    rt.setFrameDelta(0.02);  // one fixed step per frame
    PhysicsWorld::of(rt).setGravity({});
  }
  Rigidbody* makeBody(Vec3 at, float mass) {
    Object* o = makeObject(rt, "Body", at);
    addBox(o, {1, 1, 1});
    auto* b = o->addComponent<Rigidbody>();
    b->mass = mass;
    b->angularDrag = 0;
    return b;
  }
  Runtime rt;
};

TEST_F(Floating, ForceModesScaleWithMassOrNot) {
  struct Case {
    ForceMode mode;
    Vec3 expectedLight, expectedHeavy;  // velocity after one step for masses 1 and 4
  } cases[] = {
      {ForceMode::Force, {0.2f, 0, 0}, {0.05f, 0, 0}},  // 10 N over 0.02 s
      {ForceMode::Acceleration, {0.2f, 0, 0}, {0.2f, 0, 0}},
      {ForceMode::Impulse, {10, 0, 0}, {2.5f, 0, 0}},
      {ForceMode::VelocityChange, {10, 0, 0}, {10, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Rigidbody* light = makeBody({0, 0, static_cast<float>(10 * static_cast<int>(c.mode))}, 1);
    Rigidbody* heavy = makeBody({5, 0, static_cast<float>(10 * static_cast<int>(c.mode))}, 4);
    light->addForce({10, 0, 0}, c.mode);
    heavy->addForce({10, 0, 0}, c.mode);
    rt.step();
    expectNear(light->velocity(), c.expectedLight);
    expectNear(heavy->velocity(), c.expectedHeavy);
    rt.step();  // a force lasts one step only
    expectNear(light->velocity(), c.expectedLight);
  }
}

TEST_F(Floating, DragTakesItsShareOfTheVelocityEachStep) {
  Rigidbody* b = makeBody({0, 0, 0}, 2);
  b->drag = 5;
  b->setVelocity({10, 0, 0});
  Vec3 start = b->position();
  rt.stepFrames(10);
  // v *= (1 - 5 * 0.02) per step.
  EXPECT_NEAR(b->velocity().x, 10 * std::pow(0.9f, 10.0f), 1e-3f);
  EXPECT_GT(b->position().x, start.x + 1.0f);

  // A thrust added each step meets the drag at v = a*dt*(1 - d*dt) / (d*dt).
  b->setVelocity({});
  for (int i = 0; i < 400; ++i) {
    b->addForce({0, 0, 1}, ForceMode::VelocityChange);
    rt.step();
  }
  EXPECT_NEAR(b->velocity().z, 0.9f / 0.1f, 1e-2f);
}

TEST(Bodies, KinematicBodiesHoldStillUntilMadeDynamicAndPosesCanBeSetDirectly) {
  Runtime rt;
  rt.setFrameDelta(0.02);
  Object* o = makeObject(rt, "Crate", {0, 10, 0});
  addBox(o, {1, 1, 1});
  auto* body = o->addComponent<Rigidbody>();
  body->isKinematic = true;
  rt.stepFrames(10);
  expectNear(o->transform().position(), {0, 10, 0});
  body->setKinematic(false);
  rt.stepFrames(50);  // one second of falling
  EXPECT_NEAR(o->transform().position().y, 10 - 0.5f * 9.81f * 1.0f, 0.15f);
  EXPECT_NEAR(body->velocity().y, -9.81f, 0.05f);

  body->setPosition({3, 20, 0});
  body->setRotation(Quat::euler(0, 90, 0));
  RaycastHit hit;
  ASSERT_TRUE(PhysicsWorld::of(rt).raycast({3, 30, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  rt.step();
  EXPECT_NEAR(o->transform().position().x, 3, 1e-3f);
  EXPECT_NEAR(o->transform().position().y, 20 - 9.81f * 0.02f, 0.02f);  // keeps falling from there

  body->setKinematic(true);
  rt.stepFrames(5);
  expectNear(body->velocity(), {});
  EXPECT_NEAR(o->transform().position().y, 20 - 9.81f * 0.02f, 0.02f);
}

struct CollisionLog : Component {
  std::vector<std::string> events;
  Collision last;
  void onCollisionEnter(const Collision& c) override {
    events.push_back("enter " + c.object->name());
    last = c;
  }
  void onCollisionExit(const Collision& c) override { events.push_back("exit " + c.object->name()); }
};

TEST(Bodies, ABodyLandingOnTheFloorCollidesOnceAndLeavesWhenLifted) {
  Runtime rt;
  rt.setFrameDelta(0.02);
  BoxCollider* floor = makeBox(rt, "Floor", {0, -0.5f, 0}, {10, 1, 10});
  auto* floorLog = floor->object().addComponent<CollisionLog>();
  Object* ball = makeObject(rt, "Ball", {0, 2, 0});
  ball->addComponent<SphereCollider>();
  auto* body = ball->addComponent<Rigidbody>();
  auto* ballLog = ball->addComponent<CollisionLog>();
  rt.stepFrames(150);  // falls 1.5 m, lands, comes to rest
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
  EXPECT_EQ(ballLog->events, (std::vector<std::string>{"enter Floor"}));
  EXPECT_EQ(floorLog->events, (std::vector<std::string>{"enter Ball"}));
  ASSERT_FALSE(ballLog->last.contacts.empty());
  expectNear(ballLog->last.contacts[0].normal, {0, 1, 0}, 1e-2f);   // from the floor toward the ball
  expectNear(floorLog->last.contacts[0].normal, {0, -1, 0}, 1e-2f);
  EXPECT_GT(ballLog->last.relativeVelocity.y, 4.0f);  // the floor rushed up at it at ~5.4 m/s
  EXPECT_EQ(ballLog->last.rigidbody, nullptr);
  EXPECT_EQ(floorLog->last.rigidbody, body);

  body->setPosition({0, 5, 0});
  rt.step();
  EXPECT_EQ(ballLog->events, (std::vector<std::string>{"enter Floor", "exit Floor"}));
}

TEST(Bodies, ASleepingBodyStaysPutUntilSomethingAwakeComesToItThenIsPushed) {
  // A crate asleep on the floor while a door (a kinematic body) and a zone pass by out of reach
  // stays exactly where it is; the door swept into it wakes it and pushes it along.
  Runtime rt;
  rt.setFrameDelta(0.02);
  makeBox(rt, "Floor", {0, -0.5f, 0}, {20, 1, 20});
  Object* crate = makeObject(rt, "Crate", {0, 0.5f, 0});
  addBox(crate, {1, 1, 1});
  auto* body = crate->addComponent<Rigidbody>();
  Object* door = makeObject(rt, "Door", {-4, 0.5f, 3});
  addBox(door, {0.2f, 1, 1});
  door->addComponent<Rigidbody>()->isKinematic = true;
  Object* zone = makeObject(rt, "Zone", {0, 0.5f, 6});
  addBox(zone, {2, 2, 2}, true);
  rt.stepFrames(200);  // settles and, still for two seconds, falls asleep
  ASSERT_TRUE(body->isSleeping());
  const Vec3 resting = crate->transform().position();
  for (int i = 1; i <= 40; ++i) {  // both pass along z = 3 and z = 6, clear of the crate
    door->transform().setPosition({-4 + 0.2f * static_cast<float>(i), 0.5f, 3});
    zone->transform().setPosition({-4 + 0.2f * static_cast<float>(i), 0.5f, 6});
    rt.step();
  }
  EXPECT_TRUE(body->isSleeping());
  EXPECT_EQ(crate->transform().position(), resting);
  door->transform().setPosition({-2, 0.5f, 0});
  rt.step();
  for (int i = 1; i <= 25; ++i) {  // 1 m/s toward the crate and on past where it stood
    door->transform().setPosition({-2 + 0.02f * static_cast<float>(i) * 4, 0.5f, 0});
    rt.step();
  }
  EXPECT_FALSE(body->isSleeping());
  EXPECT_GT(crate->transform().position().x, resting.x + 0.2f);
}

TEST(Bodies, ASmallBoxDroppedOntoAFloorFallsAsleepWhereItLanded) {
  // A piece of meat (a small light box) dropped 20 cm onto a floor slab, at the ground floor's
  // height and higher up: it lands, keeps still and sleeps within two and a half seconds of
  // landing, level on the floor.
  for (float floorTop : {0.0f, 3.0f, 6.0f}) {
    SCOPED_TRACE(floorTop);
    Runtime rt;
    rt.setFrameDelta(0.02);
    makeBox(rt, "Floor", {0, floorTop - 0.1f, 0}, {8, 0.2f, 8});
    Object* meat = makeObject(rt, "Meat", {0.3f, floorTop + 0.3f, -0.2f});
    addBox(meat, {0.3f, 0.2f, 0.4f});
    auto* body = meat->addComponent<Rigidbody>();
    rt.stepFrames(150);  // three seconds: the fall takes a fifth of one
    EXPECT_TRUE(body->isSleeping());
    EXPECT_NEAR(meat->transform().position().y, floorTop + 0.1f, 2e-3f);
  }
}

TEST(Bodies, APropAtRestSleepsWithinAThirdOfASecondAndWakesWhenABallRollsIntoIt) {
  // A crate set down on the floor is asleep 0.4 s later, exactly where it was set, while a ball
  // rolling across the floor at 1.5 m/s stays awake; the ball rolls into the crate, which wakes and
  // is pushed along.
  Runtime rt;
  rt.setFrameDelta(0.02);
  makeBox(rt, "Floor", {0, -0.5f, 0}, {20, 1, 20});
  Object* crate = makeObject(rt, "Crate", {2, 0.2f, 0});
  addBox(crate, {0.4f, 0.4f, 0.4f});
  auto* crateBody = crate->addComponent<Rigidbody>();
  Object* ball = makeObject(rt, "Ball", {-1, 0.5f, 0});
  ball->addComponent<SphereCollider>();
  auto* ballBody = ball->addComponent<Rigidbody>();
  ballBody->setVelocity({1.5f, 0, 0});
  ballBody->setAngularVelocity({0, 0, -3});  // rolling, not sliding
  rt.stepFrames(20);
  EXPECT_TRUE(crateBody->isSleeping());
  EXPECT_NEAR(crate->transform().position().x, 2, 1e-4f);
  EXPECT_NEAR(crate->transform().position().y, 0.2f, 2e-3f);
  EXPECT_FALSE(ballBody->isSleeping());
  EXPECT_GT(ball->transform().position().x, -0.5f);
  rt.stepFrames(100);  // the ball meets the crate about a second later
  EXPECT_GT(crate->transform().position().x, 2.2f);
}

TEST(Bodies, ABodyPutToSleepStaysWhereItIsUntilCodeMovesOrPushesIt) {
  // Asked before they join the world (as a prop's start hook asks), a crate set on the floor and
  // one held in mid-air stay exactly where they were set, asleep; a third pushed in the same
  // frame flies all the same. Moved by code, the one in the air wakes and falls; a ball put to
  // sleep as it rolls stops where it is.
  Runtime rt;
  rt.setFrameDelta(0.02);
  makeBox(rt, "Floor", {0, -0.5f, 0}, {20, 1, 20});
  auto crate = [&](const char* name, Vec3 at) {
    Object* o = makeObject(rt, name, at);
    addBox(o, {0.4f, 0.4f, 0.4f});
    return o->addComponent<Rigidbody>();
  };
  Rigidbody* onFloor = crate("On the floor", {0, 0.2f, 0});
  Rigidbody* inAir = crate("In the air", {3, 2, 0});
  Rigidbody* pushed = crate("Pushed", {-3, 2, 0});
  pushed->addForce({100, 0, 0});
  for (Rigidbody* b : {onFloor, inAir, pushed}) b->sleep();
  rt.stepFrames(20);
  EXPECT_TRUE(onFloor->isSleeping());
  EXPECT_EQ(onFloor->position(), (Vec3{0, 0.2f, 0}));
  EXPECT_TRUE(inAir->isSleeping());
  EXPECT_EQ(inAir->position(), (Vec3{3, 2, 0}));
  EXPECT_GT(pushed->position().x, -2.5f);
  EXPECT_LT(pushed->position().y, 1.5f);

  inAir->transform().setPosition({3, 1.5f, 0});
  rt.stepFrames(50);
  EXPECT_NEAR(inAir->position().y, 0.2f, 2e-3f);

  Object* ball = makeObject(rt, "Ball", {-1, 0.5f, 5});
  ball->addComponent<SphereCollider>();
  auto* rolling = ball->addComponent<Rigidbody>();
  rolling->setVelocity({1.5f, 0, 0});
  rt.stepFrames(10);
  rolling->sleep();
  const Vec3 stopped = rolling->position();
  rt.stepFrames(10);
  EXPECT_TRUE(rolling->isSleeping());
  EXPECT_EQ(rolling->velocity(), Vec3{});
  EXPECT_EQ(rolling->position(), stopped);
}

TEST(Bodies, AFallingBallLandsOnAFloorHoweverTheFloorCameToBeUnderIt) {
  // The ball falls from 3 m; the floor (its top at y = 0) is made ready under it in a different
  // way each time while it falls, and it must land on it and stay, with one collision.
  struct Way {
    const char* what;
    std::function<BoxCollider*(Runtime&)> before;     // when the ball joins
    std::function<void(BoxCollider&)> whileFalling;  // a few steps into the fall
  } ways[] = {
      {"there all along", [](Runtime& rt) { return makeBox(rt, "Floor", {0, -0.5f, 0}, {10, 1, 10}); }, [](BoxCollider&) {}},
      {"added during the fall", [](Runtime&) { return nullptr; }, [](BoxCollider&) {}},
      {"grown from a sliver far off", [](Runtime& rt) { return makeBox(rt, "Floor", {0, -0.5f, 0}, {0.1f, 1, 0.1f}); },
       [](BoxCollider& floor) {
         floor.size = {10, 1, 10};
         floor.center = {0, 0, 0};
       }},
      {"moved in from aside", [](Runtime& rt) { return makeBox(rt, "Floor", {30, -0.5f, 0}, {10, 1, 10}); },
       [](BoxCollider& floor) { floor.transform().setPosition({0, -0.5f, 0}); }},
      {"a zone turned solid", [](Runtime& rt) { return makeBox(rt, "Floor", {0, -0.5f, 0}, {10, 1, 10}, 0, true); },
       [](BoxCollider& floor) { floor.isTrigger = false; }},
      {"switched off and on again", [](Runtime& rt) { return makeBox(rt, "Floor", {0, -0.5f, 0}, {10, 1, 10}); },
       [](BoxCollider& floor) {
         floor.setEnabled(false);
         floor.setEnabled(true);
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    Runtime rt;
    rt.setFrameDelta(0.02);
    BoxCollider* floor = way.before(rt);
    rt.step();
    Object* ball = makeObject(rt, "Ball", {0, 3, 0});
    ball->addComponent<SphereCollider>();
    ball->addComponent<Rigidbody>();
    auto* log = ball->addComponent<CollisionLog>();
    rt.stepFrames(10);  // half a metre down
    if (!floor) floor = makeBox(rt, "Floor", {0, -0.5f, 0}, {10, 1, 10});
    way.whileFalling(*floor);
    rt.stepFrames(200);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter Floor"}));
  }
}

TEST(Bodies, IgnoredPairsPassThroughEachOther) {
  Runtime rt;
  rt.setFrameDelta(0.02);
  BoxCollider* floor = makeBox(rt, "Floor", {0, -0.5f, 0}, {10, 1, 10});
  Object* ball = makeObject(rt, "Ball", {0, 2, 0});
  auto* sphere = ball->addComponent<SphereCollider>();
  ball->addComponent<Rigidbody>();
  auto* log = ball->addComponent<CollisionLog>();
  PhysicsWorld::of(rt).ignoreCollision(*floor, *sphere);
  rt.stepFrames(50);
  EXPECT_LT(ball->transform().position().y, -2.0f);
  EXPECT_TRUE(log->events.empty());
}

}  // namespace
}  // namespace engine::test
