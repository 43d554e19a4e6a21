// Trigger hooks: exact entry and exit at a box's boundary for each kind of moving collider, and
// the rules for colliders that leave the world.
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "physics_fixture.h"

namespace engine::test {
namespace {

// Notes every trigger hook it gets (and, when told how, the x of the walker at that moment).
struct TriggerLog : Component {
  std::vector<std::string> events;
  std::vector<float> xs;
  int stays = 0;
  std::function<float()> walkerX;
  void note(const char* what, Collider& other) {
    events.push_back(std::string(what) + " " + other.object().name());
    if (walkerX) xs.push_back(walkerX());
  }
  void onTriggerEnter(Collider& other) override { note("enter", other); }
  void onTriggerStay(Collider&) override { ++stays; }
  void onTriggerExit(Collider& other) override { note("exit", other); }
};

// Moves its object along +X by a fixed amount each fixed step, the way each kind is moved.
struct Walker : Component {
  enum Kind { MovedCollider, KinematicBody, Character } kind = MovedCollider;
  float stride = 0.1f;
  void onFixedUpdate() override {
    if (kind == Character) getComponent<CharacterController>()->move({stride, 0, 0});
    else transform().setPosition(transform().position() + Vec3{stride, 0, 0});
  }
};

Object* makeWalker(Runtime& rt, Walker::Kind kind, Vec3 at) {
  Object* o = makeObject(rt, "Walker", at);
  if (kind == Walker::Character) {
    o->addComponent<CharacterController>();  // radius 0.5, height 2
  } else {
    o->addComponent<CapsuleCollider>();  // radius 0.5, height 2
    if (kind == Walker::KinematicBody) o->addComponent<Rigidbody>()->isKinematic = true;
  }
  o->addComponent<Walker>()->kind = kind;
  return o;
}

TEST(Triggers, ACapsuleWalkingThroughABoxEntersAndLeavesExactlyAtItsFaces) {
  // The box spans x in [-1, 1]; a capsule of radius 0.5 touches it for centre x in [-1.5, 1.5].
  // Positions step by 0.1 from -2.95, so the first touching one is -1.45 and the first clear one
  // after it is 1.55.
  for (auto kind : {Walker::MovedCollider, Walker::KinematicBody, Walker::Character}) {
    SCOPED_TRACE(kind);
    Runtime rt;
    BoxCollider* zone = makeBox(rt, "Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    auto* log = zone->object().addComponent<TriggerLog>();
    Object* walker = makeWalker(rt, kind, {-3.05f, 0, 0});
    rt.setFrameDelta(0.02);
    auto* seen = walker->addComponent<TriggerLog>();
    log->walkerX = seen->walkerX = [walker] { return walker->transform().position().x; };
    rt.stepFrames(60);  // one fixed step per frame
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter Walker", "exit Walker"}));
    EXPECT_EQ(seen->events, (std::vector<std::string>{"enter Zone", "exit Zone"}));
    ASSERT_EQ(log->xs.size(), 2u);
    EXPECT_NEAR(log->xs[0], -1.45f, 1e-3f);
    EXPECT_NEAR(log->xs[1], 1.55f, 1e-3f);
    EXPECT_EQ(log->stays, 29);  // -1.35 .. 1.45
  }
}

class InsideTrigger : public ::testing::Test {
 protected:
  void SetUp() override {
    zone = makeBox(rt, "Zone", {0, 0, 0}, {4, 4, 4}, 0, true);
    log = zone->object().addComponent<TriggerLog>();
    player = makeObject(rt, "Player", {-5, 0, 0});
    player->addComponent<CharacterController>();
    rt.step(0.02);
    player->getComponent<CharacterController>()->teleport({0, 0, 0});
    rt.step(0.02);
    ASSERT_EQ(log->events, (std::vector<std::string>{"enter Player"}));
    log->events.clear();
  }
  Runtime rt;
  BoxCollider* zone = nullptr;
  TriggerLog* log = nullptr;
  Object* player = nullptr;
};

TEST_F(InsideTrigger, DisablingTheTriggerFiresNoExitAndEnablingItFiresEnter) {
  zone->setEnabled(false);
  rt.stepFrames(3);
  EXPECT_TRUE(log->events.empty());
  zone->setEnabled(true);
  rt.step(0.02);
  EXPECT_EQ(log->events, (std::vector<std::string>{"enter Player"}));
}

TEST_F(InsideTrigger, AColliderThatLeavesTheWorldFiresNoExit) {
  player->setActive(false);
  rt.stepFrames(3);
  EXPECT_TRUE(log->events.empty());
  player->setActive(true);
  rt.step(0.02);
  EXPECT_EQ(log->events, (std::vector<std::string>{"enter Player"}));
  log->events.clear();
  rt.destroy(player);
  rt.stepFrames(3);
  EXPECT_TRUE(log->events.empty());
}

TEST_F(InsideTrigger, DisabledComponentsGetNoHooksButTheOthersDo) {
  log->setEnabled(false);
  auto* other = zone->object().addComponent<TriggerLog>();
  player->getComponent<CharacterController>()->teleport({10, 0, 0});
  rt.step(0.02);
  EXPECT_TRUE(log->events.empty());
  EXPECT_EQ(other->events, (std::vector<std::string>{"exit Player"}));
}

TEST(Triggers, StaticCollidersNeverTouchEachOther) {
  Runtime rt;
  BoxCollider* zone = makeBox(rt, "Zone", {0, 0, 0}, {4, 4, 4}, 0, true);
  auto* log = zone->object().addComponent<TriggerLog>();
  makeBox(rt, "Wall", {1, 0, 0}, {1, 4, 4});
  rt.stepFrames(5);
  EXPECT_TRUE(log->events.empty());
}

TEST(Triggers, AHookMayDisableTheOtherColliderSafely) {
  struct Closer : Component {
    void onTriggerEnter(Collider& other) override { other.setEnabled(false); }
  };
  Runtime rt;
  BoxCollider* zone = makeBox(rt, "Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
  zone->object().addComponent<Closer>();
  auto* log = zone->object().addComponent<TriggerLog>();
  Object* walker = makeWalker(rt, Walker::KinematicBody, {-1.8f, 0, 0});
  rt.stepFrames(10);
  // The closer ran first and took the walker's collider out: the log heard nothing, nothing broke.
  EXPECT_TRUE(log->events.empty());
  EXPECT_FALSE(walker->getComponent<CapsuleCollider>()->isInWorld());
}

TEST(Triggers, ABodyAsleepInAStillZoneStaysInItUntilItLeaves) {
  // Neither the zone nor the resting body is looked at by the broad phase while both keep still;
  // the pair must go on touching all the same.
  Runtime rt;
  rt.setFrameDelta(0.02);
  makeBox(rt, "Floor", {0, -0.5f, 0}, {10, 1, 10});
  BoxCollider* zone = makeBox(rt, "Zone", {0, 1, 0}, {3, 2, 3}, 0, true);
  auto* log = zone->object().addComponent<TriggerLog>();
  Object* ball = makeObject(rt, "Ball", {0, 1, 0});
  ball->addComponent<SphereCollider>();
  auto* body = ball->addComponent<Rigidbody>();
  rt.stepFrames(250);  // lands and, at rest for two seconds, falls asleep
  ASSERT_TRUE(body->isSleeping());
  int stays = log->stays;
  rt.stepFrames(10);
  EXPECT_EQ(log->events, (std::vector<std::string>{"enter Ball"}));
  EXPECT_EQ(log->stays, stays + 10);
  body->setPosition({0, 6, 0});
  rt.stepFrames(2);
  EXPECT_EQ(log->events, (std::vector<std::string>{"enter Ball", "exit Ball"}));
}

TEST(Triggers, StaysReachEveryComponentThatTakesThemEvenOneAddedByAnEarlierHook) {
  // The player stands in the hall; stepping into the room's corner (inside both zones) fires the
  // room's enter, whose hook puts a listener on the hall: the hall's stay of that same step (its
  // pair comes after the room's) reaches the listener, and the next steps' stays too. A component
  // that takes no stays on the same object changes nothing.
  struct Plain : Component {};
  struct Listener : Component {
    int stays = 0;
    void onTriggerStay(Collider&) override { ++stays; }
  };
  struct AddsListener : Component {
    Object* onto = nullptr;
    Listener* added = nullptr;
    void onTriggerEnter(Collider&) override {
      if (!added) added = onto->addComponent<Listener>();
    }
  };
  Runtime rt;
  rt.setFrameDelta(0.02);
  Object* player = makeObject(rt, "Player", {-3, 0, 0});
  player->addComponent<CharacterController>();
  BoxCollider* room = makeBox(rt, "Room", {1, 0, 0}, {2, 4, 4}, 0, true);
  BoxCollider* hall = makeBox(rt, "Hall", {-1, 0, 0}, {8, 4, 4}, 0, true);
  hall->object().addComponent<Plain>();
  auto* adds = room->object().addComponent<AddsListener>();
  adds->onto = &hall->object();
  rt.stepFrames(3);
  ASSERT_EQ(adds->added, nullptr);
  player->getComponent<CharacterController>()->teleport({0.5f, 0, 0});
  rt.step(0.02);
  ASSERT_NE(adds->added, nullptr);
  EXPECT_EQ(adds->added->stays, 1);
  rt.stepFrames(4);
  EXPECT_EQ(adds->added->stays, 5);
}

TEST(Triggers, ZonesFollowTheirParentsAndTheirFieldsAsWrittenByCode) {
  // A zone on a child object: moving or scaling the parent moves or grows the zone, and a size
  // written by code counts from the next step. The walker (a kinematic body) stands still at x = 3.
  Runtime rt;
  Object* walker = makeWalker(rt, Walker::KinematicBody, {3, 0, 0});
  walker->getComponent<Walker>()->stride = 0;
  Object* parent = makeObject(rt, "Parent", {0, 0, 0});
  Object* child = rt.createObject("Zone", parent);
  BoxCollider* zone = addBox(child, {1, 1, 1}, true);
  auto* log = child->addComponent<TriggerLog>();
  struct Step {
    const char* what;
    std::function<void()> change;
    int events;  // the log's length after the change and a step
  } steps[] = {
      {"apart at first", [] {}, 0},
      {"the parent moves next to the walker", [&] { parent->transform().setPosition({2, 0, 0}); }, 1},
      {"the parent moves away", [&] { parent->transform().setPosition({0, 0, 0}); }, 2},
      {"the parent grows the zone to 6 m", [&] { parent->transform().setLocalScale({6, 1, 1}); }, 3},
      {"the parent shrinks back", [&] { parent->transform().setLocalScale({1, 1, 1}); }, 4},
      {"the zone's size is written", [&] { zone->size = {6, 1, 1}; }, 5},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    rt.stepFrames(2);
    EXPECT_EQ(static_cast<int>(log->events.size()), s.events);
  }
  EXPECT_EQ(log->events, (std::vector<std::string>{"enter Walker", "exit Walker", "enter Walker", "exit Walker", "enter Walker"}));
}

}  // namespace
}  // namespace engine::test
