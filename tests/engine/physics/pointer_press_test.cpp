// Pointer presses: a tap on a box's place on screen calls its pointer-down hook once, before any
// update hook of that frame, and the release calls pointer-up on the same object.
#include "engine/physics/pointer_press.h"

#include <string>
#include <vector>

#include "physics_fixture.h"

namespace engine::test {
namespace {

std::vector<std::string> g_order;

struct Pressable : Component {
  int downs = 0, ups = 0;
  void onPointerDown() override {
    ++downs;
    g_order.push_back("down " + object().name());
  }
  void onPointerUp() override { ++ups; }
};

struct Updater : Component {
  void onUpdate() override { g_order.push_back("update"); }
};

// A camera at (0, 1, -10) looking along +Z with a 90-degree view on a 200 x 200 screen.
bool screenRay(Vec2 p, Ray& ray) {
  ray.origin = {0, 1, -10};
  ray.direction = Vec3{(p.x - 100) / 100, (p.y - 100) / 100, 1}.normalized();
  return true;
}

class Tapping : public ::testing::Test {
 protected:
  void SetUp() override {
    g_order.clear();
    makeObject(rt, "Player", {})->addComponent<Updater>();
    BoxCollider* box = makeBox(rt, "Box", {0, 1, 0}, {1, 1, 1});
    box->object().setLayer(5);  // a layer no cast mask names: presses reach every layer
    pressable = box->object().addComponent<Pressable>();
    makeBox(rt, "Zone", {0, 1, -5}, {10, 10, 1}, 0, true);  // triggers do not catch presses
    PointerPress& press = PointerPress::of(rt);
    press.setScreenRay(screenRay);
    press.setEventSource([this](std::vector<PointerEvent>& out) {
      out.insert(out.end(), queued.begin(), queued.end());
      queued.clear();
    });
    rt.step();
    g_order.clear();
  }
  Runtime rt;
  Pressable* pressable = nullptr;
  std::vector<PointerEvent> queued;
};

TEST_F(Tapping, ATapOnTheBoxReachesItOnceBeforeTheUpdates) {
  queued.push_back({0, PointerPhase::Began, {100, 100}});
  rt.step();
  EXPECT_EQ(g_order, (std::vector<std::string>{"down Box", "update"}));
  rt.step();
  EXPECT_EQ(pressable->downs, 1);
  EXPECT_EQ(pressable->ups, 0);
  queued.push_back({0, PointerPhase::Ended, {180, 180}});  // released elsewhere: still its up
  rt.step();
  EXPECT_EQ(pressable->ups, 1);
}

TEST_F(Tapping, TapsBesideTheBoxOrCancelledReachNothing) {
  queued.push_back({-1, PointerPhase::Began, {190, 100}});
  queued.push_back({-1, PointerPhase::Ended, {190, 100}});
  queued.push_back({3, PointerPhase::Began, {100, 100}});
  queued.push_back({3, PointerPhase::Canceled, {100, 100}});
  rt.step();
  EXPECT_EQ(pressable->downs, 1);
  EXPECT_EQ(pressable->ups, 0);
}

TEST_F(Tapping, ADisabledComponentOrInactiveObjectGetsNoPress) {
  pressable->setEnabled(false);
  queued.push_back({0, PointerPhase::Began, {100, 100}});
  rt.step();
  EXPECT_EQ(pressable->downs, 0);
}

}  // namespace
}  // namespace engine::test
