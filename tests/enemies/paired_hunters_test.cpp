// The paired hunters as the Mansion places them (the Enemy_D2 choice): the master holds its
// partner back, the kill opens the revive window 3.3 s in and freezes both, a revive freezes them
// for 2.3 s, and the patrol never draws the last node.
#include "core/game_state.h"
#include <set>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/camera.h"
#include "enemies/new_custom_enemy.h"
#include "enemy_fixture.h"
#include "level/revive_manager.h"

namespace game::test {
namespace {

// Loads the Mansion with the paired hunters chosen, then warps them to set distances from the
// player and from each other and reads their public state after a few frames. The choice has to be
// set before the load, since it decides which monsters come on stage. The kill and revive test
// also follows the pair through the revive manager and the camera's field of view.
class PairedHuntersTest : public MonsterTest {
 protected:
  void SetUp() override {
    GameState::currentEnemy = Enemy::Enemy_D2;
    loadLevel("Mansion");
    a = runtime.find("Hunter A")->getComponent<NewCustomEnemy>();
    b = runtime.find("Hunter B")->getComponent<NewCustomEnemy>();
    ASSERT_TRUE(a && b);
  }
  void place(NewCustomEnemy* m, engine::Vec3 p) { m->getComponent<engine::NavMeshAgent>()->warp(p); }
  float fieldOfView() { return runtime.findWithTag("MainCamera")->getComponent<engine::Camera>()->fieldOfView(); }

  NewCustomEnemy* a = nullptr;
  NewCustomEnemy* b = nullptr;
};

TEST_F(PairedHuntersTest, TheNearerOfTwoCloseHuntersChasesAndTheOtherKeepsPatrolling) {
  // A stands 3 m from the player and B 4.5 m, with 1.5 m between them; the later move leaves B 12
  // m from A.
  putPlayer({25, 0, -15});
  place(a, {28, 0, -15});
  place(b, {29.5f, 0, -15});
  advance(0.1);
  EXPECT_TRUE(a->master) << "A runs the election and is nearer";
  EXPECT_FALSE(b->master);
  EXPECT_TRUE(b->blinde) << "held back while within dis of the master";
  EXPECT_FALSE(a->blinde);
  place(b, {40, 0, -15});
  advance(0.1);
  EXPECT_FALSE(b->blinde) << "free again once the two are apart";
}

TEST_F(PairedHuntersTest, AKillOpensTheReviveWindowAndARevivesFreezesBothForAWhile) {
  putPlayer({25, 0, -15});
  // Only A is in reach at 0.8 m; B is almost 13 m away.
  place(a, {25.8f, 0, -15});
  place(b, {35, 0, -23});
  ASSERT_TRUE(stepUntil([&] { return a->state == 2; }, 1));
  const double killed = now();
  EXPECT_EQ(monsterPosts.count("DEATH"), 0) << "the pair posts no death";
  ASSERT_TRUE(stepUntil([&] { return find<ReviveManager>()->isOpen; }, 5));
  EXPECT_NEAR(now() - killed, 3.3, 0.1);
  EXPECT_LT(fieldOfView(), 40.5f);
  EXPECT_EQ(a->state, 5);
  EXPECT_EQ(b->state, 5);

  find<ReviveManager>()->ShowAd();
  // Compared without a step in between, so the view must be restored within the ShowAd call
  // itself.
  EXPECT_EQ(fieldOfView(), 60.0f);
  // The checks at 2.0 s and 2.5 s bracket the 2.3 s freeze.
  advance(2.0);
  EXPECT_EQ(a->state, 5);
  EXPECT_EQ(b->state, 5);
  advance(0.5);
  EXPECT_EQ(a->state, 1);
  EXPECT_EQ(b->state, 1);
}

TEST_F(PairedHuntersTest, NodePicksNeverTakeTheLastNodeAndTooFewNodesAreLoggedNotACrash) {
  std::set<int> drawn;
  // Revive draws a node within the call, so no steps are needed. With ten nodes to draw from
  // evenly, 300 draws would miss a given one with a chance of about 2e-14.
  for (int k = 0; k < 300; ++k) {
    a->Revive();
    drawn.insert(a->i);
  }
  const int count = static_cast<int>(a->nodes.size());
  ASSERT_GE(count, 3);
  EXPECT_EQ(*drawn.begin(), 0);
  EXPECT_EQ(*drawn.rbegin(), count - 2) << "every node but the last";
  // With lowest 0 and highest count - 2, this many distinct values leaves no gap: 5 nodes must
  // give 0, 1, 2 and 3.
  EXPECT_EQ(static_cast<int>(drawn.size()), count - 1);

  a->nodes.resize(1);
  // The last draw may lie beyond the shortened list, so the index is put back in range first.
  a->i = 0;
  advance(1);
  a->Revive();
  advance(3);
  EXPECT_EQ(a->state, 1) << "it stands without patrolling, nothing breaks";
}

}  // namespace
}  // namespace game::test
