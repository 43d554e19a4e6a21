// Rays, segments, sphere casts and overlaps against a small world with layers, a trigger, a
// disabled collider, an inactive object and a box around the cast origin.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/data/fields.h"
#include "engine/scene/random.h"
#include "engine/scene/scene_manager.h"

#include "engine/physics/rigidbody.h"
#include "physics_fixture.h"

namespace engine::test {
namespace {

constexpr int kWalls = 8;
constexpr int kProps = 9;

class CastWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    Layers::define(kWalls, "Walls");
    Layers::define(kProps, "Props");
    near = makeBox(rt, "Near", {0, 0, 5}, {4, 4, 0.2f});
    far = makeBox(rt, "Far", {0, 0, 10}, {4, 4, 0.2f}, kWalls);
    trigger = makeBox(rt, "Zone", {0, 0, 3}, {4, 4, 0.5f}, 0, true);
    disabled = makeBox(rt, "Off", {0, 0, 2}, {4, 4, 0.2f});
    disabled->setEnabled(false);
    Object* hidden = makeObject(rt, "Hidden", {0, 0, 1.5f});
    addBox(hidden, {4, 4, 0.2f});
    hidden->setActive(false);
    around = makeBox(rt, "Around", {0, 0, 0}, {1, 1, 1});
    Object* ball = makeObject(rt, "Ball", {3, 0, 5}, kProps);
    sphere = ball->addComponent<SphereCollider>();
  }

  Runtime rt;
  PhysicsWorld& world = PhysicsWorld::of(rt);
  BoxCollider *near = nullptr, *far = nullptr, *trigger = nullptr, *disabled = nullptr, *around = nullptr;
  SphereCollider* sphere = nullptr;
};

struct RayCase {
  const char* what;
  Vec3 origin, direction;
  float maxDistance;
  LayerMask mask;
  QueryTriggers triggers;
  const char* hitName;  // nullptr: no hit
  float distance;
  Vec3 normal;
};

TEST_F(CastWorld, RaysHonourMasksTriggersDistanceAndDisabledColliders) {
  const LayerMask walls = 1u << kWalls;
  const RayCase cases[] = {
      {"first solid collider; the box around the origin, the disabled and the inactive ones are skipped",
       {0, 0, 0}, {0, 0, 1}, kInfiniteDistance, kAllLayers, QueryTriggers::Ignore, "Near", 4.9f, {0, 0, -1}},
      {"the mask leaves only the far wall", {0, 0, 0}, {0, 0, 1}, kInfiniteDistance, walls, QueryTriggers::Ignore, "Far", 9.9f, {0, 0, -1}},
      {"triggers when asked", {0, 0, 0}, {0, 0, 1}, kInfiniteDistance, kAllLayers, QueryTriggers::Collide, "Zone", 2.75f, {0, 0, -1}},
      {"too short", {0, 0, 0}, {0, 0, 1}, 4.8f, kAllLayers, QueryTriggers::Ignore, nullptr, 0, {}},
      {"empty mask", {0, 0, 0}, {0, 0, 1}, kInfiniteDistance, 0, QueryTriggers::Ignore, nullptr, 0, {}},
      {"direction need not be normalised", {3, 0, 0}, {0, 0, 7}, 20, kAllLayers, QueryTriggers::Ignore, "Ball", 4.5f, {0, 0, -1}},
      {"from the side", {-10, 0, 10}, {1, 0, 0}, kInfiniteDistance, kAllLayers, QueryTriggers::Ignore, "Far", 8.0f, {-1, 0, 0}},
      {"zero direction", {0, 0, 0}, {0, 0, 0}, kInfiniteDistance, kAllLayers, QueryTriggers::Ignore, nullptr, 0, {}},
      {"away from everything", {0, 0, 0}, {0, 0, -1}, kInfiniteDistance, kAllLayers, QueryTriggers::Ignore, nullptr, 0, {}},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    bool found = world.raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
    ASSERT_EQ(found, c.hitName != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.object->name(), c.hitName);
    EXPECT_EQ(&hit.collider->object(), hit.object);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    expectNear(hit.normal, c.normal);
    expectNear(hit.point, c.origin + c.direction.normalized() * c.distance);
  }
}

TEST_F(CastWorld, RaycastAllListsEachColliderOnceNearestFirst) {
  auto hits = world.raycastAll({0, 0, -20}, {0, 0, 1}, kInfiniteDistance, kAllLayers, QueryTriggers::Collide);
  std::string names;
  for (auto& h : hits) names += h.object->name() + " ";
  EXPECT_EQ(names, "Around Zone Near Far ");
  EXPECT_NEAR(hits[0].distance, 19.5f, 1e-3f);
  EXPECT_TRUE(world.raycastAll({0, 0, 0}, {0, 1, 0}).empty());
}

TEST_F(CastWorld, LinecastStopsAtItsEnd) {
  RaycastHit hit;
  EXPECT_FALSE(world.linecast({0, 0, 0}, {0, 0, 4.8f}, hit));
  ASSERT_TRUE(world.linecast({0, 0, 0}, {0, 0, 6}, hit));
  EXPECT_EQ(hit.object->name(), "Near");
}

TEST_F(CastWorld, SphereCastsSkipWhatTheyStartInAndTouchWithTheirSurface) {
  struct Case {
    const char* what;
    Vec3 origin;
    float radius;
    LayerMask mask;
    const char* hitName;
    float distance;
  } cases[] = {
      {"starts inside the box around the origin, meets the near wall", {0, 0, 0}, 0.3f, kAllLayers, "Near", 4.6f},
      {"passes beside the near wall, meets the ball", {3, 0, 0}, 0.5f, kAllLayers, "Ball", 4.0f},
      {"the ball's layer masked out", {3, 0, 0}, 0.5f, 1u << 0, nullptr, 0},
      {"grazes the near wall's edge (rounded by a centimetre)", {2.4f, 0, 0}, 0.5f, 1u << 0, "Near", 4.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    bool found = world.sphereCast(c.origin, c.radius, {0, 0, 1}, hit, 50, c.mask);
    ASSERT_EQ(found, c.hitName != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.object->name(), c.hitName);
    EXPECT_NEAR(hit.distance, c.distance, 1e-2f);
  }
}

TEST_F(CastWorld, OverlapSphereFindsTouchingCollidersInJoiningOrder) {
  auto names = [](const std::vector<Collider*>& list) {
    std::string s;
    for (Collider* c : list) s += c->object().name() + " ";
    return s;
  };
  EXPECT_EQ(names(world.overlapSphere({0, 0, 4}, 1.2f)), "Near ");
  EXPECT_EQ(names(world.overlapSphere({0, 0, 4}, 1.2f, kAllLayers, QueryTriggers::Collide)), "Near Zone ");
  EXPECT_EQ(names(world.overlapSphere({0, 0, 4}, 0.8f)), "");
  EXPECT_EQ(names(world.overlapSphere({2.5f, 0, 5}, 0.6f)), "Near Ball ");
}

TEST_F(CastWorld, CastsSeeLayerChangesMovesAndEnableAtOnce) {
  RaycastHit hit;
  near->object().setLayer(kProps);
  ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 1}, hit, kInfiniteDistance, 1u << 0 | 1u << kWalls));
  EXPECT_EQ(hit.object->name(), "Far");
  near->object().setLayer(0);

  near->transform().setPosition({0, 0, 7});
  ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 6.9f, 1e-3f);

  disabled->setEnabled(true);
  ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object->name(), "Off");

  rt.destroy(&disabled->object());
  ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.object->name(), "Near");
}

TEST(Casts, ASceneLoadEndsWithItsCollidersInTheWorld) {
  // Placed as the load ends, before any frame, cast or step: the box the bot and the game read
  // is where the collider stands from the start.
  Runtime rt;
  SceneManager scenes(rt);
  BoxCollider* crate = nullptr;
  scenes.registerScene("Room", [&](Runtime& r) { crate = makeBox(r, "Crate", {1, 2, 3}, {2, 1, 4}); });
  ASSERT_TRUE(scenes.loadSceneNow("Room"));
  ASSERT_NE(crate, nullptr);
  const Bounds box = crate->bounds();
  expectNear(box.center, {1, 2, 3});
  expectNear(box.extents, {1, 0.5f, 2}, 0.05f);
}

TEST(Casts, MeshCollidersAreHitOnTheirFrontAndScaleWithTheirObject) {
  Runtime rt;
  PhysicsWorld& world = PhysicsWorld::of(rt);
  Object* ground = makeObject(rt, "Ground", {0, 1, 0});
  ground->transform().setLocalScale({2, 1, 2});
  auto* mesh = ground->addComponent<MeshCollider>();
  mesh->mesh = Mesh::plane();
  RaycastHit hit;
  ASSERT_TRUE(world.raycast({9, 5, 0}, {0, -1, 0}, hit));  // the plane is 20 m wide once scaled
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
  expectNear(hit.normal, {0, 1, 0});
  EXPECT_FALSE(world.raycast({9, -5, 0}, {0, 1, 0}, hit));  // its back
  EXPECT_FALSE(world.raycast({11, 5, 0}, {0, -1, 0}, hit));
}

TEST(Casts, ABodyWithSeveralCollidersReportsTheOneHit) {
  Runtime rt;
  PhysicsWorld& world = PhysicsWorld::of(rt);
  Object* cart = makeObject(rt, "Cart", {0, 0, 0});
  auto* body = cart->addComponent<Rigidbody>();
  body->isKinematic = true;
  auto* box = addBox(cart, {1, 1, 1});
  auto* ball = cart->addComponent<SphereCollider>();
  ball->center = {0, 3, 0};
  RaycastHit hit;
  ASSERT_TRUE(world.raycast({0, 3, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, ball);
  EXPECT_EQ(hit.rigidbody, body);
  ASSERT_TRUE(world.raycast({0, 0, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, box);
  EXPECT_EQ(box->attachedRigidbody(), body);
}

TEST(Casts, ACollidersShapeFollowsItsObjectsScaleStepByStepAsIfBuiltAnew) {
  // A monster's colliders breathe with its scale every step; each must then stand where one
  // made at that scale from the start stands: the same box and the same ray hits.
  struct Kind {
    const char* what;
    std::function<Collider*(Object*)> add;
  } kinds[] = {
      {"box", [](Object* o) { return addBox(o, {1, 2, 0.5f}); }},
      {"sphere", [](Object* o) { return o->addComponent<SphereCollider>(); }},
      {"capsule along x", [](Object* o) { auto* c = o->addComponent<CapsuleCollider>(); c->direction = 0; return c; }},
      {"capsule along y", [](Object* o) { return o->addComponent<CapsuleCollider>(); }},
      {"capsule along z", [](Object* o) { auto* c = o->addComponent<CapsuleCollider>(); c->direction = 2; return c; }},
  };
  const Vec3 scales[] = {{1.02f, 0.98f, 1.01f}, {1.5f, 1, 1}, {1, 3, 1}, {0.2f, 0.2f, 2}, {1, 1, 1}};
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.what);
    Runtime rt;
    Object* breathing = makeObject(rt, "Breathing", {0, 0, 0});
    Collider* collider = kind.add(breathing);
    rt.step(0.02);
    for (Vec3 scale : scales) {
      SCOPED_TRACE(testing::Message() << "scale " << scale.x << " " << scale.y << " " << scale.z);
      breathing->transform().setLocalScale(scale);
      rt.step(0.02);
      Runtime other;
      Object* fresh = makeObject(other, "Fresh", {0, 0, 0});
      fresh->transform().setLocalScale(scale);
      Collider* made = kind.add(fresh);
      other.step(0.02);
      Bounds a = collider->bounds(), b = made->bounds();
      EXPECT_EQ(a.center, b.center);
      EXPECT_EQ(a.extents, b.extents);
      for (Vec3 direction : {Vec3{-1, 0, 0}, Vec3{0, -1, 0}, Vec3{0, 0, -1}}) {
        RaycastHit hitA, hitB;
        ASSERT_TRUE(PhysicsWorld::of(rt).raycast(direction * -5, direction, hitA, 8));
        ASSERT_TRUE(PhysicsWorld::of(other).raycast(direction * -5, direction, hitB, 8));
        EXPECT_EQ(hitA.distance, hitB.distance);
      }
    }
  }
}

TEST(Casts, WhatCodeWritesOrMovesIsWhereRaysFindItFromTheNextStep) {
  // A ray along -x from x = 10 meets the first face of what lies on the x axis. Each change is
  // made by code between steps; the distance tells where the world has it after the step.
  Runtime rt;
  PhysicsWorld& world = PhysicsWorld::of(rt);
  Object* sliding = makeObject(rt, "Sliding", {0, 0, 0});
  BoxCollider* box = addBox(sliding, {1, 1, 1});
  Object* cart = makeObject(rt, "Cart", {0, 0, 3});
  cart->addComponent<Rigidbody>()->isKinematic = true;
  BoxCollider* load = addBox(cart, {1, 1, 1});
  rt.step(0.02);
  auto distanceAlong = [&](float z) {
    RaycastHit hit;
    return world.raycast({10, 0, z}, {-1, 0, 0}, hit, 20, kAllLayers, QueryTriggers::Collide) ? hit.distance : -1.0f;
  };
  // Moved a few centimetres at a time, far past where it first stood: a ray across its way
  // meets it where it is, and none where it was.
  for (int i = 1; i <= 60; ++i) {
    const float x = 0.03f * static_cast<float>(i);
    sliding->transform().setPosition({x, 0, 0});
    rt.step(0.02);
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({x + 0.45f, 5, 0}, {0, -1, 0}, hit, 20)) << "step " << i;
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_FALSE(world.raycast({x - 0.55f, 5, 0}, {0, -1, 0}, hit, 20)) << "step " << i;
  }
  struct Change {
    const char* what;
    std::function<void()> change;
    float z, distance;  // the ray's z and what it meets after the change
  } changes[] = {
      {"the moved box grows", [&] { box->size = {3, 1, 1}; }, 0, 10 - 1.8f - 1.5f},
      {"the moved box shrinks", [&] { box->size = {1, 1, 1}; }, 0, 10 - 1.8f - 0.5f},
      {"the cart's box grows", [&] { load->size = {4, 1, 1}; }, 3, 8},
      {"the cart's box turns trigger", [&] { load->isTrigger = true; }, 3, 8},
      {"the cart's box moves along", [&] { cart->transform().setPosition({1, 0, 3}); }, 3, 7},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.change();
    rt.step(0.02);
    EXPECT_NEAR(distanceAlong(c.z), c.distance, 1e-4f);
  }
  // A trigger does not move with the body: it is a collider of its own that moved.
  EXPECT_EQ(load->attachedRigidbody(), nullptr);
  RaycastHit hit;
  EXPECT_FALSE(world.raycast({10, 0, 3}, {-1, 0, 0}, hit, 20));
}

// However code writes a collider's shape (a whole value, a sum, a copy of another collider's
// field, or through the field list that scripts and tools take), the next step builds it. A ray
// along -x from x = 10 meets the first face of the collider, which starts as a unit box, a ball
// of radius 0.5 or an upright capsule 2 m long, at the origin.
TEST(Casts, EveryWayCodeWritesAShapeCountsFromTheNextStep) {
  enum class Kind { Box, Sphere, Capsule };
  struct Way {
    const char* what;
    Kind kind;
    std::function<void(Collider&)> write;
    float distance;  // what the ray meets after it; -1: nothing
  };
  auto boxOf = [](Collider& c) -> BoxCollider& { return static_cast<BoxCollider&>(c); };
  auto writeThroughList = [](Collider& c, const char* name, auto value) {
    FieldRef f;
    ASSERT_TRUE(findField(c, name, f));
    *static_cast<decltype(value)*>(f.ptr) = value;
  };
  BoxCollider wide;  // in no world
  wide.size = {3, 1, 1};
  const Way ways[] = {
      {"the size assigned", Kind::Box, [&](Collider& c) { boxOf(c).size = {3, 1, 1}; }, 8.5f},
      {"the size added to", Kind::Box, [&](Collider& c) { boxOf(c).size += Vec3{2, 0, 0}; }, 8.5f},
      {"the size scaled", Kind::Box, [&](Collider& c) { boxOf(c).size *= 3.0f; }, 8.5f},
      {"the centre assigned", Kind::Box, [&](Collider& c) { boxOf(c).center = {1, 0, 0}; }, 8.5f},
      {"the size copied from another box", Kind::Box, [&](Collider& c) { boxOf(c).size = wide.size; }, 8.5f},
      {"the size written through the field list", Kind::Box, [&](Collider& c) { writeThroughList(c, "size", Vec3{3, 1, 1}); }, 8.5f},
      {"the trigger flag written through the field list", Kind::Box, [&](Collider& c) { writeThroughList(c, "isTrigger", true); }, -1},
      {"the trigger flag set", Kind::Box, [](Collider& c) { c.isTrigger = true; }, -1},
      {"the radius assigned", Kind::Sphere, [](Collider& c) { static_cast<SphereCollider&>(c).radius = 1.5f; }, 8.5f},
      {"the radius added to", Kind::Sphere, [](Collider& c) { static_cast<SphereCollider&>(c).radius += 1; }, 8.5f},
      {"the radius written through the field list", Kind::Sphere, [&](Collider& c) { writeThroughList(c, "radius", 1.5f); }, 8.5f},
      {"the capsule laid along x", Kind::Capsule, [](Collider& c) { static_cast<CapsuleCollider&>(c).direction = 0; }, 9},
      {"the capsule's height, along x", Kind::Capsule,
       [](Collider& c) {
         auto& capsule = static_cast<CapsuleCollider&>(c);
         capsule.direction = 0;
         capsule.height = 3;
       },
       8.5f},
      {"the capsule's radius", Kind::Capsule, [](Collider& c) { static_cast<CapsuleCollider&>(c).radius = 1.5f; }, 8.5f},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    Runtime rt;
    PhysicsWorld& world = PhysicsWorld::of(rt);
    Object* o = makeObject(rt, "Shape", {0, 0, 0});
    Collider* c = nullptr;
    switch (way.kind) {
      case Kind::Box: c = o->addComponent<BoxCollider>(); break;
      case Kind::Sphere: c = o->addComponent<SphereCollider>(); break;
      case Kind::Capsule: c = o->addComponent<CapsuleCollider>(); break;
    }
    auto distance = [&] {
      RaycastHit hit;
      return world.raycast({10, 0, 0}, {-1, 0, 0}, hit, 20) ? hit.distance : -1.0f;
    };
    rt.step(0.02);
    ASSERT_NEAR(distance(), 9.5f, 1e-4f);
    way.write(*c);
    rt.step(0.02);
    EXPECT_NEAR(distance(), way.distance, 1e-4f);
  }
}

// A field list taken while the collider takes part may be written through long after (a tool
// holding it): such writes count at the step after them too.
TEST(Casts, AFieldListKeptAndWrittenLaterCountsFromTheNextStep) {
  Runtime rt;
  PhysicsWorld& world = PhysicsWorld::of(rt);
  BoxCollider* box = makeBox(rt, "Shape", {0, 0, 0}, {1, 1, 1});
  rt.step(0.02);
  FieldRef size;
  ASSERT_TRUE(findField(*box, "size", size));
  auto distance = [&] {
    RaycastHit hit;
    return world.raycast({10, 0, 0}, {-1, 0, 0}, hit, 20) ? hit.distance : -1.0f;
  };
  for (float x : {3.0f, 5.0f, 2.0f}) {
    rt.step(0.02);
    *static_cast<Vec3*>(size.ptr) = {x, 1, 1};
    rt.step(0.02);
    EXPECT_NEAR(distance(), 10 - x / 2, 1e-4f) << x;
  }
}

// The closest hit of a ray stays right while the level changes under it: pillars moved, resized,
// switched off, destroyed and added, a few at a time and then many at once, and a ball moved. The
// answer is checked against a plain test of every box and the ball where they stand.
TEST(Casts, TheClosestHitFollowsALevelThatChanges) {
  Runtime rt;
  PhysicsWorld& world = PhysicsWorld::of(rt);
  struct Piece {
    BoxCollider* box;
    bool gone = false;
  };
  std::vector<Piece> pieces;
  auto add = [&](Vec3 at, Vec3 size) { pieces.push_back({makeBox(rt, "Piece", at, size)}); };
  for (int x = 0; x < 10; ++x)
    for (int z = 0; z < 10; ++z) add({2.0f * x, 1, 2.0f * z}, {0.5f, 2, 0.5f});
  add({9, -0.1f, 9}, {30, 0.2f, 30});
  Object* ball = makeObject(rt, "Ball", {5, 1, 5});
  SphereCollider* ballCollider = ball->addComponent<SphereCollider>();
  ballCollider->radius = 0.4f;
  ball->addComponent<Rigidbody>()->isKinematic = true;
  // The nearest entry of the segment into each box or the ball, and the two nearest.
  auto expected = [&](Vec3 from, Vec3 unit, float reach, const Collider*& first, float& nearest, float& second) {
    first = nullptr;
    nearest = second = reach;
    auto offer = [&](const Collider* c, float t) {
      if (t < 0 || t >= reach) return;
      if (t < nearest) second = nearest, nearest = t, first = c;
      else second = std::min(second, t);
    };
    for (const Piece& p : pieces) {
      if (p.gone || !p.box->enabled()) continue;
      const Vec3 centre = p.box->transform().position(), half = p.box->size * 0.5f;
      float enter = -1e9f, leave = 1e9f;
      for (int k = 0; k < 3; ++k) {
        const float o = (&from.x)[k] - (&centre.x)[k], d = (&unit.x)[k], h = (&half.x)[k];
        if (std::fabs(d) < 1e-9f) {
          if (std::fabs(o) > h) enter = 1e9f;
          continue;
        }
        float a = (-h - o) / d, b = (h - o) / d;
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
      }
      if (enter <= leave) offer(p.box, enter);
    }
    const Vec3 w = from - ball->transform().position();
    const float b = w.x * unit.x + w.y * unit.y + w.z * unit.z, c = w.x * w.x + w.y * w.y + w.z * w.z - 0.16f;
    if (b * b - c >= 0) offer(ballCollider, -b - std::sqrt(b * b - c));
  };
  RandomSource random(7);
  auto check = [&](const char* stage) {
    SCOPED_TRACE(stage);
    int hits = 0;
    for (int i = 0; i < 200; ++i) {
      const Vec3 from{random.range(-2.0f, 20.0f), random.range(0.2f, 1.8f), random.range(-2.0f, 20.0f)};
      const Vec3 unit = Vec3{random.range(-1.0f, 1.0f), random.range(-0.2f, 0.1f), random.range(-1.0f, 1.0f)}.normalized();
      const Collider* first;
      float nearest, second;
      expected(from, unit, 25, first, nearest, second);
      // Where two colliders lie within a hair along the ray, either may be met first.
      if (second - nearest < 1e-3f) continue;
      RaycastHit hit;
      const bool any = world.raycast(from, unit, hit, 25);
      ASSERT_EQ(any, first != nullptr) << "ray " << i;
      if (!any) continue;
      ++hits;
      EXPECT_EQ(hit.collider, first) << "ray " << i;
      // Bullet's own test of the ball is only so exact; the boxes' is exact.
      EXPECT_NEAR(hit.distance, nearest, first == ballCollider ? 0.01f : 1e-3f) << "ray " << i;
    }
    EXPECT_GT(hits, 100);
  };
  check("as built");
  pieces[11].box->transform().setPosition({3, 1, 7});
  pieces[12].box->size = {1.5f, 2, 1.5f};
  pieces[13].box->setEnabled(false);
  rt.destroy(&pieces[14].box->object());
  pieces[14].gone = true;
  add({7, 1, 9}, {3, 2, 0.3f});
  ball->transform().setPosition({9, 1, 3});
  rt.step(0.02);  // a shape's new size counts from the next step
  check("a few changed");
  pieces[11].box->transform().setPosition({5, 1, 11});
  pieces[13].box->setEnabled(true);
  // Moves count at once (a ray takes the poses as they are).
  for (std::size_t i = 20; i < 80; ++i) pieces[i].box->transform().setPosition({2.0f * float(i % 10) + 1, 1, 2.0f * float(i / 10)});
  check("many changed");
  for (std::size_t i = 0; i < 10; ++i) {
    rt.destroy(&pieces[i].box->object());
    pieces[i].gone = true;
  }
  rt.step(0.02);
  check("a row gone");
}
}  // namespace
}  // namespace engine::test
