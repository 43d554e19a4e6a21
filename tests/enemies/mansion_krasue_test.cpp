// The Mansion's Krasue as the level places it: the floor manager follows it, its model leans with
// the stairs, and walking up to it wakes it.
#include "engine/nav/nav_mesh_agent.h"
#include "enemy_fixture.h"
#include "level/floor_manager.h"

namespace game::test {
namespace {

class MansionKrasueTest : public MonsterTest {
 protected:
  void SetUp() override {
    loadLevel("Mansion");
    advance(1.2);
  }
  engine::NavMeshAgent* agent() { return object("Enemy_Krasue")->getComponent<engine::NavMeshAgent>(); }
  // The model leaves the monster's object when the scene starts and follows it from the root.
  engine::Object* model() { return runtime.find("Body"); }
  // Takes the monster's own routines away, so the test alone says where it walks.
  void takeOverTheWalk() {
    krasue()->stopAllRoutines();
    agent()->setStopped(false);
  }
};

TEST_F(MansionKrasueTest, TheFloorManagerKnowsTheKrasuesFloor) {
  FloorManager* floors = FloorManager::Instance();
  const int floor = floors->GetFloor(monsterPosition());
  ASSERT_NE(floor, floors->GetFloor(player()->transform().position())) << "it starts upstairs";
  advance(1.2);
  EXPECT_EQ(floors->krasueFloor, floors->GetFloor(monsterPosition()));
  EXPECT_FALSE(floors->isEnemyOnTheSameFloor);
}

TEST_F(MansionKrasueTest, OnTheStairsTheModelLeansWithTheSlopeAndStraightensAtTheTop) {
  ASSERT_TRUE(model());
  EXPECT_EQ(model()->transform().parent(), nullptr);
  takeOverTheWalk();
  // The ground floor's west stair climbs 3 m over 6 m eastwards, from x = 6 to x = 12.
  ASSERT_TRUE(agent()->warp({3, 0, -15}));
  ASSERT_TRUE(agent()->setDestination({17, 3, -15}));
  ASSERT_TRUE(stepUntil([&] { return monsterPosition().x > 9.5f; }, 15)) << "the monster never climbed";
  EXPECT_GT(monsterPosition().y, 0.5f);
  EXPECT_GT(model()->transform().forward().y, 0.3f) << "leaning up the stair";
  ASSERT_TRUE(stepUntil([&] { return monsterPosition().x > 15.0f; }, 15));
  advance(0.5);
  EXPECT_NEAR(model()->transform().forward().y, 0.0f, 0.05f) << "upright on the landing";
  EXPECT_LT(engine::distance(model()->transform().position(), monsterPosition()), 0.1f);
}

TEST_F(MansionKrasueTest, ThePlayerWalkingUpToItWakesIt) {
  const int wakes = monsterPosts.count("MONSTER_ACTIVATED");
  putPlayer(monsterPosition() + engine::Vec3{1.5f, 0, 0});
  advance(0.2);
  EXPECT_EQ(monsterPosts.count("MONSTER_ACTIVATED"), wakes + 1);
}

}  // namespace
}  // namespace game::test
