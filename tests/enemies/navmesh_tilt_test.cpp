// The model's tilt on the navigation mesh, and the zone that wakes the monster.
#include <cmath>

#include "engine/data/fields.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/quaternion.h"
#include "enemies/activate_enemy.h"
#include "enemies/navmesh_tilt.h"
#include "enemy_fixture.h"

namespace game::test {
namespace {

// Checks that a model detached from its walker still follows it, with yaw from the walker and
// pitch from the mesh. SetUp builds the pair in MonsterYard and wires the model into the tilt
// component by field name before the first step. The tests then steer or warp the agent, let
// frames pass and compare the two transforms. The stair test builds its own pair in the Mansion,
// and the zone test needs only the fixture's player and its count of monster posts.
class NavmeshTiltTest : public MonsterTest {
 protected:
  void SetUp() override {
    loadLevel("MonsterYard");
    putPlayer({45, 0, -4});
    walker = runtime.createObject("Walker");
    walker->transform().setPosition({20, 0, -10});
    model = runtime.createObject("Model", walker);
    model->transform().setLocalEulerAngles({20, 0, 0});  // starts pitched, to see it settle
    agent = walker->addComponent<engine::NavMeshAgent>();
    agent->speed = 2;
    agent->angularSpeed = 720;
    tilt = walker->addComponent<RotateAccordingToNavmeshCurvature>();
    set("monsterT", model);
    // The model must be assigned before this step, because the component starts here and that is
    // when it detaches the model.
    runtime.step();
  }
  // A failed ASSERT returns from this helper alone, so the rest of SetUp still runs; the test
  // framework then skips the test body.
  void set(const char* field, engine::Object* o) {
    engine::FieldRef f;
    ASSERT_TRUE(engine::findField(*tilt, field, f));
    f.assignObject(o);
  }
  // Writes through an untyped pointer, so the cast holds only as long as the field stays a float.
  void setLookAhead(float metres) {
    engine::FieldRef f;
    ASSERT_TRUE(engine::findField(*tilt, "lookAhead", f));
    *static_cast<float*>(f.ptr) = metres;
  }

  engine::Object* walker = nullptr;
  engine::Object* model = nullptr;
  engine::NavMeshAgent* agent = nullptr;
  RotateAccordingToNavmeshCurvature* tilt = nullptr;
};

TEST_F(NavmeshTiltTest, OnFlatGroundThePitchSettlesAndTheHeadingFollowsTheAgent) {
  EXPECT_EQ(model->transform().parent(), nullptr) << "the model is detached when the scene starts";
  // The target is about 15 m off and 2 s at 2 m/s cover at most 4 m, so the walker is still under
  // way when the angles are compared.
  agent->setDestination({34, 0, -4});
  advance(2);
  const engine::Vec3 turn = model->transform().eulerAngles();
  // Euler angles wrap, so a pitch of -0.2 may read as 359.8; deltaAngle compares across the wrap.
  EXPECT_NEAR(engine::deltaAngle(turn.x, 0), 0, 0.5f) << "no pitch on flat ground";
  EXPECT_NEAR(engine::deltaAngle(turn.y, walker->transform().eulerAngles().y), 0, 1.0f);
  // Updates run before the navigation step, so the model is one frame's walk behind.
  EXPECT_LT(engine::distance(model->transform().position(), walker->transform().position()), 2.0f / 60 + 1e-3f)
      << "the model follows its former parent";
}

TEST_F(NavmeshTiltTest, WithNoMeshAheadTheModelKeepsItsRotation) {
  agent->setDestination({30, 0, -10});
  advance(1);
  setLookAhead(4);  // the point ahead is inside the hall's east wall, far from any mesh point
  agent->warp({48.5f, 0, -10});
  // Facing east from x 48.5 with a look-ahead of 4 m puts the probed point at x 52.5.
  walker->transform().setRotation(engine::Quat::euler(0, 90, 0));
  // Without this the agent could walk back towards x 30 and turn, and the model would again have
  // mesh ahead of it.
  agent->resetPath();
  const engine::Quat kept = model->transform().rotation();
  advance(0.5);
  EXPECT_LT(engine::angleBetween(model->transform().rotation(), kept), 0.01f);
}

TEST_F(NavmeshTiltTest, FromTheDeathToTheReviveTheModelFacesThePlayer) {
  // The walk goes due east while the player stands about 14 degrees to the side of that line, so
  // the 1 degree tolerance below tells facing the player from facing the way ahead.
  agent->setDestination({34, 0, -10});
  MessageBus::Post(Messages::DEATH);
  advance(1);
  const engine::Vec3 toPlayer = player()->transform().position() - model->transform().position();
  EXPECT_LT(engine::angleBetween(model->transform().forward(), toPlayer), 1.0f);
  MessageBus::Post(Messages::REVIVE);
  advance(1);
  EXPECT_NEAR(engine::deltaAngle(model->transform().eulerAngles().y, walker->transform().eulerAngles().y), 0, 1.0f);
}

// The Mansion's west stair rises 3 m over 6 m eastwards (x 6..12 m, z -15 m, 26.6 degrees).
class NavmeshTiltOnStairs : public MonsterTest {};

TEST_F(NavmeshTiltOnStairs, TheModelPitchesUpTheStairAndLevelsOffAtTheTop) {
  loadLevel("Mansion");
  engine::Object* walker = runtime.createObject("Walker");
  walker->transform().setPosition({3, 0, -15});
  engine::Object* model = runtime.createObject("Model", walker);
  auto* agent = walker->addComponent<engine::NavMeshAgent>();
  agent->speed = 2;
  agent->angularSpeed = 720;
  auto* tilt = walker->addComponent<RotateAccordingToNavmeshCurvature>();
  engine::FieldRef f;
  ASSERT_TRUE(engine::findField(*tilt, "monsterT", f));
  f.assignObject(model);
  runtime.step();
  agent->setDestination({17, 3, -15});
  // atan2(3, 6) is about 26.6 degrees; a raised nose is a negative pitch, hence the minus sign in
  // the comparison.
  const float stair = std::atan2(3.0f, 6.0f) * engine::kRadToDeg;
  int onStair = 0;
  // The way is about 15 m long, some 7.5 s at 2 m/s, and 600 frames at 60 a second allow 10 s.
  for (int frame = 0; frame < 600; ++frame) {
    runtime.step();
    const engine::Vec3 at = walker->transform().position();
    // Midway up, well past where the pitch eases in: the nose rises with the stair.
    if (at.x > 8.5f && at.x < 10.5f && at.y > 0.5f) {
      ++onStair;
      EXPECT_NEAR(engine::deltaAngle(model->transform().eulerAngles().x, -stair), 0, 4.0f) << "at x " << at.x;
    }
  }
  // The pitch check sits inside a condition, so a walker that never reached the stair would pass
  // it unseen; crossing the 2 m window takes about 60 frames.
  EXPECT_GT(onStair, 10) << "the walker climbed the stair";
  EXPECT_NEAR(walker->transform().position().y, 3, 0.2f) << "and reached floor 1";
  EXPECT_NEAR(engine::deltaAngle(model->transform().eulerAngles().x, 0), 0, 1.0f) << "level again at the top";
}

TEST_F(NavmeshTiltTest, OnlyThePlayerEnteringTheZoneWakesTheMonster) {
  engine::Object* zone = runtime.createObject("Wake Zone");
  zone->transform().setPosition({30, 1, -10});
  auto* box = zone->addComponent<engine::BoxCollider>();
  box->isTrigger = true;
  box->size = {4, 2, 4};
  zone->addComponent<ActivateEnemy>();
  engine::Object* other = runtime.createObject("Crate");
  other->setTag("Enemy");
  other->transform().setPosition({24, 1, -10});
  other->addComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
  // Lets the crate be seen outside first, 4 m short of the zone's near side at x 28, so the move
  // to the centre is a real entry.
  advance(0.2);
  other->transform().setPosition({30, 1, -10});
  advance(0.2);
  EXPECT_EQ(monsterPosts.count("MONSTER_ACTIVATED"), 0);
  putPlayer({30, 0, -10});
  advance(0.2);
  EXPECT_EQ(monsterPosts.count("MONSTER_ACTIVATED"), 1);
  // Leaves the zone, which spans x 28 to 32, so that the next placement counts as a new entry.
  putPlayer({20, 0, -10});
  advance(0.2);
  putPlayer({30, 0, -10});
  advance(0.2);
  EXPECT_EQ(monsterPosts.count("MONSTER_ACTIVATED"), 2) << "every entry posts";
}

}  // namespace
}  // namespace game::test
