// The character controller on a small floor with a wall, a low step, a high ledge and a ceiling.
#include "engine/physics/character_controller.h"

#include <functional>

#include "engine/physics/rigidbody.h"

#include "physics_fixture.h"

namespace engine::test {
namespace {

class Walking : public ::testing::Test {
 protected:
  void SetUp() override {
    makeBox(rt, "Floor", {0, -0.5f, 0}, {40, 1, 40});
    makeBox(rt, "Wall", {3.5f, 1, 0}, {1, 2, 6});
    makeBox(rt, "Step", {0, 0.1f, 5}, {4, 0.2f, 4});         // 0.2 m: walked up
    makeBox(rt, "Ledge", {0, 0.3f, -5}, {4, 0.6f, 4});       // 0.6 m: a wall to it
    makeBox(rt, "Ceiling", {-10, 2.6f, 0}, {4, 0.2f, 4});    // underside at 2.5 m
    player = makeObject(rt, "Player", {0, 1.2f, 0});
    controller = player->addComponent<CharacterController>();
    fall();
  }
  // Moves in small strides with a little gravity, as the player's update does.
  void walk(Vec3 direction, float metres) {
    int strides = static_cast<int>(metres / 0.05f);
    for (int i = 0; i < strides; ++i) controller->move(direction.normalized() * 0.05f + Vec3{0, -0.05f, 0});
  }
  void fall() {
    for (int i = 0; i < 20; ++i) controller->move({0, -0.1f, 0});
  }
  Vec3 at() const { return player->transform().position(); }

  Runtime rt;
  Object* player = nullptr;
  CharacterController* controller = nullptr;
};

TEST_F(Walking, StandsOnTheFloorAndIsGrounded) {
  EXPECT_TRUE(controller->isGrounded());
  EXPECT_NEAR(at().y, 1.0f, 0.02f);
  controller->move({0.1f, 0.5f, 0});  // a jump leaves the ground
  EXPECT_FALSE(controller->isGrounded());
}

TEST_F(Walking, StopsAtAWallAndSlidesAlongIt) {
  walk({1, 0, 0}, 4);
  EXPECT_NEAR(at().x, 2.5f, 0.02f);
  EXPECT_TRUE(controller->collisionFlags() & CharacterController::Sides);
  float z = at().z;
  walk({1, 0, 1}, 2);
  EXPECT_NEAR(at().x, 2.5f, 0.02f);
  EXPECT_GT(at().z, z + 1.2f);
  EXPECT_TRUE(controller->isGrounded());
}

TEST_F(Walking, ClimbsStepsUpToItsStepOffsetOnly) {
  walk({0, 0, 1}, 4);
  EXPECT_NEAR(at().y, 1.2f, 0.02f);
  EXPECT_GT(at().z, 3.5f);
  walk({0, 0, -1}, 10);
  EXPECT_NEAR(at().z, -2.5f, 0.02f);
  EXPECT_NEAR(at().y, 1.0f, 0.02f);
}

TEST_F(Walking, BumpsItsHeadOnCeilings) {
  controller->teleport({-10, 1.0f, 0});
  unsigned flags = controller->move({0, 1, 0});
  EXPECT_TRUE(flags & CharacterController::Above);
  EXPECT_NEAR(at().y, 1.5f, 0.02f);
}

TEST_F(Walking, TeleportReallyMovesIt) {
  controller->teleport({10, 5, 10});
  expectNear(at(), {10, 5, 10});
  EXPECT_FALSE(controller->isGrounded());
  RaycastHit hit;
  ASSERT_TRUE(PhysicsWorld::of(rt).raycast({10, 20, 10}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.object, player);
  fall();
  fall();
  expectNear(at(), {10, 1.0f, 10}, 0.02f);
  // Plain transform writes count too.
  player->transform().setPosition({-3, 1.0f, 8});
  walk({1, 0, 0}, 1);
  EXPECT_NEAR(at().x, -2.0f, 0.06f);
  EXPECT_NEAR(at().z, 8.0f, 1e-3f);
}

TEST_F(Walking, OneLongMoveIsHeldByWhatLiesAtItsFarEnd) {
  // A frame's move after a long stall can be metres: whatever stands far along it still holds it.
  struct Case {
    const char* name;
    Vec3 from, motion, expected;
  } cases[] = {
      {"across the floor into the wall", {0, 1, 0}, {12, -0.05f, 0}, {2.5f, 1, 0}},
      {"down from high above", {10, 40, 10}, {0, -60, 0}, {10, 1, 10}},
      {"up into the ceiling", {-10, 1, 0}, {0, 25, 0}, {-10, 1.5f, 0}},
      {"slanting along the wall", {0, 1, 0}, {8, -0.05f, 2}, {2.5f, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    controller->teleport(c.from);
    controller->move(c.motion);
    expectNear(at(), c.expected, 0.02f);
  }
}

TEST_F(Walking, KeepsItsHeightAcrossJoinedAndTurnedFloorsButNotPastTheirEdges) {
  // A 0.5 m platform of two boxes meeting at x = 12, and a box turned about the vertical.
  makeBox(rt, "Platform West", {11, 0.25f, 10}, {2, 0.5f, 4});
  makeBox(rt, "Platform East", {13, 0.25f, 10}, {2, 0.5f, 4});
  Object* turned = &makeBox(rt, "Turned", {-10, 0.25f, 10}, {3, 0.5f, 3})->object();
  turned->transform().setRotation(Quat::euler({0, 30, 0}));
  auto strideOnTop = [&](Vec3 direction, float metres, float height) {
    for (int i = 0; i < static_cast<int>(metres / 0.05f); ++i) {
      controller->move(direction.normalized() * 0.05f + Vec3{0, -0.05f, 0});
      ASSERT_TRUE(controller->isGrounded()) << "stride " << i;
      ASSERT_NEAR(at().y, height, 0.01f) << "stride " << i;
    }
  };
  controller->teleport({10.5f, 2, 10});
  fall();
  EXPECT_NEAR(at().y, 1.5f, 0.01f);
  {
    SCOPED_TRACE("across the join");
    strideOnTop({1, 0, 0}, 2.5f, 1.5f);
  }
  walk({1, 0, 0}, 1.5f);  // off the east edge, down to the floor
  fall();
  EXPECT_GT(at().x, 14.4f);
  EXPECT_NEAR(at().y, 1.0f, 0.01f);
  EXPECT_TRUE(controller->isGrounded());
  controller->teleport({-10, 2, 10});
  fall();
  {
    SCOPED_TRACE("on the turned box");
    strideOnTop({1, 0, 1}, 0.8f, 1.5f);
  }
  // Put down just above a top with its foot 0.2 m past the edge (of the box's flat part, inside its
  // rounded rim): it settles onto the rim, a little lower, instead of standing as on the top.
  Vec3 pastTurned = turned->transform().transformPoint({1.66f, 0, 0});
  const struct {
    const char* name;
    Vec3 at;
  } pastEdges[] = {
      {"past the platform's edge", {14.16f, 1.503f, 10}},
      {"past the turned box's edge, inside its unturned square", {pastTurned.x, 1.503f, pastTurned.z}},
  };
  for (const auto& c : pastEdges) {
    SCOPED_TRACE(c.name);
    controller->teleport(c.at);
    fall();
    EXPECT_LT(at().y, 1.49f);
    EXPECT_GT(at().y, 1.4f);
  }
}

TEST_F(Walking, ClimbsARampAsFastBesideAWallAsInTheOpen) {
  // A ramp rising 15 degrees toward +x from the floor, with a wall along its north side (face at
  // z = 16). Walked up slanting into the wall, it slides along the wall up the ramp; walked straight
  // up it in the open, it climbs by the ramp alone.
  Object* ramp = &makeBox(rt, "Ramp", {13, 0.8f, 15}, {6.4f, 0.2f, 2})->object();
  ramp->transform().setRotation(Quat::euler({0, 0, 15}));
  Object* wall = &makeBox(rt, "Ramp Wall", {13, 2, 16.3f}, {8, 4, 0.6f})->object();
  auto climb = [&](Vec3 from, Vec3 direction) {
    controller->teleport(from);
    fall();
    for (int i = 0; i < 100; ++i) controller->move(direction.normalized() * 0.05f + Vec3{0, -0.05f, 0});
    return at();
  };
  (void)wall;
  const Vec3 open = climb({9, 1, 14.5f}, {1, 0, 0});
  EXPECT_TRUE(controller->isGrounded());
  const Vec3 beside = climb({9, 1, 15.2f}, {1, 0, 0.4f});
  EXPECT_TRUE(controller->isGrounded());
  EXPECT_GT(open.x, 13);
  EXPECT_NEAR(beside.z, 15.5f, 0.01f);  // against the wall
  // As far up the ramp in the same strides, and standing on it there.
  EXPECT_GT(beside.x, open.x - 0.2f);
  EXPECT_NEAR(beside.y - open.y, (beside.x - open.x) * std::tan(15 * kDegToRad), 0.02f);
}

TEST_F(Walking, PushesItselfOutOfAWallThatAppearsAroundIt) {
  BoxCollider* door = makeBox(rt, "Door", {0.6f, 1, 0}, {0.4f, 2, 2});
  (void)door;
  controller->move({0, -0.01f, 0});
  EXPECT_LE(at().x, 0.4f - 0.5f + 0.02f);
}

// What lies near the player is kept from one move to the next: whatever comes, goes or changes in
// its way between two moves still holds it, or lets it pass.
TEST_F(Walking, MeetsWhatChangesInItsWayBetweenMoves) {
  // Walking toward -x from the middle of the floor, a wall whose face is at x = -0.8 stops it at
  // x = -0.3 (its radius away); with nothing there it walks the full 1.8 m.
  struct Case {
    const char* change;
    bool held;
    std::function<void()> before, after;
  };
  BoxCollider* piece = nullptr;
  const Vec3 inTheWay{-0.9f, 1, 0}, size{0.2f, 2, 2};
  auto made = [&](Vec3 at) { piece = makeBox(rt, "Piece", at, size); };
  const Case cases[] = {
      {"a wall made", true, [] {}, [&] { made(inTheWay); }},
      {"a static wall moved in from afar", true, [&] { made({-0.9f, 1, 20}); }, [&] { piece->transform().setPosition(inTheWay); }},
      {"a wall's parent moved in", true,
       [&] {
         Object* parent = makeObject(rt, "Frame", {0, 0, 20});
         made({-0.9f, 1, 20});
         piece->transform().setParent(&parent->transform());
       },
       [&] { piece->transform().parent()->setPosition({0, 0, 0}); }},
      {"a kinematic door swung in", true,
       [&] {
         made({-0.9f, 1, 3});
         piece->object().addComponent<Rigidbody>()->isKinematic = true;
       },
       [&] { piece->transform().setPosition(inTheWay); }},
      {"a wall beside the way widened", true, [&] { made({-0.9f, 1, 3}); }, [&] { piece->size = {0.2f, 2, 8}; }},
      {"a wall destroyed", false, [&] { made(inTheWay); },
       [&] {
         rt.destroy(&piece->object());
         piece = nullptr;
       }},
      {"a wall switched off", false, [&] { made(inTheWay); }, [&] { piece->setEnabled(false); }},
      {"a wall turned into a zone", false, [&] { made(inTheWay); }, [&] { piece->isTrigger = true; }},
      {"a wall moved away", false, [&] { made(inTheWay); }, [&] { piece->transform().setPosition({-0.9f, 1, 20}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    controller->teleport({0, 1, 0});
    c.before();
    rt.stepFrames(1);
    fall();  // moves that find what lies near, and keep it
    c.after();
    rt.stepFrames(1);
    walk({-1, 0, 0}, 1.8f);
    if (c.held) EXPECT_NEAR(at().x, -0.3f, 0.02f);
    else EXPECT_NEAR(at().x, -1.8f, 0.06f);
    if (piece) rt.destroy(&piece->object());
    piece = nullptr;
    rt.stepFrames(1);
  }
}

// A player standing still on a pad makes the same move frame after frame: whatever changes under
// or around it between two of them is felt at once.
TEST_F(Walking, AStandingPlayerFeelsWhatChangesUnderAndAroundIt) {
  struct Case {
    const char* what;
    Vec3 at;  // where it ends up standing
    bool padGone;
    std::function<void(BoxCollider&)> apply;
    bool padMovedBefore = false;  // moved a little first: a moving collider, its box larger than itself
  };
  const Case cases[] = {
      {"the pad destroyed", {-6, 1, 6}, true, [&](BoxCollider& pad) { rt.destroy(&pad.object()); }},
      {"the pad moved away", {-6, 1, 6}, false, [](BoxCollider& pad) { pad.transform().setPosition({-6, 0.25f, 20}); }},
      {"the pad switched off", {-6, 1, 6}, false, [](BoxCollider& pad) { pad.setEnabled(false); }},
      {"the pad turned into a zone", {-6, 1, 6}, false, [](BoxCollider& pad) { pad.isTrigger = true; }},
      {"the pad made thinner", {-6, 1.35f, 6}, false, [](BoxCollider& pad) { pad.size = {2, 0.2f, 2}; }},
      {"a lift lowered", {-6, 1.2f, 6}, false,
       [](BoxCollider& pad) {
         pad.object().addComponent<Rigidbody>()->isKinematic = true;
         pad.transform().setPosition({-6, -0.05f, 6});
       }},
      {"a moving pad nudged down", {-6, 1.45f, 6}, false,
       [](BoxCollider& pad) { pad.transform().setPosition({-6, 0.2f, 6.1f}); }, true},
      {"a door closed on it", {-5.7f, 1.5f, 6}, false, [&](BoxCollider&) { makeBox(rt, "Door", {-6.5f, 1.75f, 6}, {0.6f, 2.5f, 2}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoxCollider* pad = makeBox(rt, "Pad", {-6, 0.25f, 6}, {2, 0.5f, 2});  // its top 0.5 m up
    rt.stepFrames(1);
    if (c.padMovedBefore)
      for (float z : {6.05f, 6.1f}) {
        pad->transform().setPosition({-6, 0.25f, z});
        rt.stepFrames(1);
      }
    controller->teleport({-6, 1.6f, 6});
    for (int i = 0; i < 30; ++i) controller->move({0, -0.05f, 0});
    ASSERT_NEAR(at().y, 1.5f, 0.02f);
    c.apply(*pad);
    rt.stepFrames(1);
    for (int i = 0; i < 30; ++i) controller->move({0, -0.05f, 0});
    expectNear(at(), c.at, 0.02f);
    if (!c.padGone) rt.destroy(&pad->object());
    for (Object* door = rt.find("Door"); door; door = nullptr) rt.destroy(door);
    rt.stepFrames(1);
  }
}

}  // namespace
}  // namespace engine::test
