// A scene's teardown takes its colliders and bodies out of the world in bulk: what stays (objects
// kept on load) must stand as if each leaver had gone on its own, casts made from the teardown's
// hooks must see the world as it is at that moment, and no trigger hook fires for a pair that left.
#include <string>
#include <vector>

#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "physics_fixture.h"

namespace engine::test {
namespace {

struct ZoneLog : Component {
  std::vector<std::string> events;
  void onTriggerEnter(Collider& other) override { events.push_back("enter " + other.object().name()); }
  void onTriggerExit(Collider& other) override { events.push_back("exit " + other.object().name()); }
};

// Torn down after the wall (made later): casts from its disable hook, and takes a collider off the
// kept cart as it goes.
struct Saboteur : Component {
  Collider* cartBall = nullptr;
  std::vector<std::string> seen;
  void onDisable() override {
    PhysicsWorld& world = PhysicsWorld::of(runtime());
    RaycastHit hit;
    seen.push_back(world.raycast({0, 0, 10}, {0, 0, -1}, hit) ? hit.object->name() : "nothing");
    cartBall->setEnabled(false);
    seen.push_back(world.raycast({0, 3, -5}, {0, 0, 1}, hit) ? hit.object->name() : "nothing");
  }
};

TEST(SceneTeardown, WhatIsKeptStandsAsIfEachLeaverHadGoneAlone) {
  Runtime rt;
  rt.setFrameDelta(0.02);
  PhysicsWorld& world = PhysicsWorld::of(rt);
  // The kept cart: a kinematic body of a box at its centre and a ball 3 m above.
  Object* cart = makeObject(rt, "Cart", {0, 0, 0});
  auto* body = cart->addComponent<Rigidbody>();
  body->isKinematic = true;
  auto* box = addBox(cart, {1, 1, 1});
  auto* ball = cart->addComponent<SphereCollider>();
  ball->center = {0, 3, 0};
  rt.keepOnLoad(cart);
  auto* cartLog = cart->addComponent<ZoneLog>();
  // The scene, torn down in this order: a wall behind the cart, the saboteur, a zone the cart
  // stands in, a prop body (its collider leaves before its body), a walker in the zone.
  makeBox(rt, "Wall", {0, 0, 5}, {4, 4, 1});
  auto* saboteur = rt.createObject("Saboteur")->addComponent<Saboteur>();
  saboteur->cartBall = ball;
  BoxCollider* zone = makeBox(rt, "Zone", {0, 0, 0}, {3, 3, 3}, 0, true);
  auto* zoneLog = zone->object().addComponent<ZoneLog>();
  Object* prop = makeObject(rt, "Prop", {6, 0, 0});
  addBox(prop, {1, 1, 1});
  prop->addComponent<Rigidbody>()->isKinematic = true;
  Object* walker = makeObject(rt, "Walker", {1.1f, 0, -1.1f});
  walker->addComponent<CharacterController>();
  rt.stepFrames(2);
  ASSERT_EQ(zoneLog->events, (std::vector<std::string>{"enter Cart", "enter Walker"}));
  ASSERT_EQ(cartLog->events, (std::vector<std::string>{"enter Zone"}));
  cartLog->events.clear();
  ASSERT_EQ(world.colliderCount(), 6);

  rt.destroySceneObjects();
  // From the hook: the wall had gone, the ball went then.
  EXPECT_EQ(saboteur->seen, (std::vector<std::string>{"Cart", "nothing"}));
  EXPECT_EQ(world.colliderCount(), 1);
  EXPECT_EQ(world.bodyCount(), 1);
  RaycastHit hit;
  EXPECT_FALSE(world.raycast({0, 3, -5}, {0, 0, 1}, hit));
  ASSERT_TRUE(world.raycast({0, 0, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, box);
  EXPECT_EQ(hit.rigidbody, body);
  EXPECT_FALSE(world.raycast({6, 0, -5}, {0, 0, 1}, hit));
  rt.stepFrames(3);
  EXPECT_TRUE(cartLog->events.empty());  // the zone went: no exit

  // The next scene's colliders join the same world, and the cart's ball comes back to its body.
  makeBox(rt, "Gate", {0, 0, 8}, {4, 4, 1});
  ball->setEnabled(true);
  rt.step();
  ASSERT_TRUE(world.raycast({0, 3, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, ball);
  EXPECT_EQ(hit.rigidbody, body);
  ASSERT_TRUE(world.raycast({0, 0, 10}, {0, 0, -1}, hit));
  EXPECT_EQ(hit.object->name(), "Gate");
  EXPECT_EQ(world.colliderCount(), 3);
}

}  // namespace
}  // namespace engine::test
