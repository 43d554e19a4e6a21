// The wanderers' driver as the Mansion uses it: the rats wander off between their spots once the
// player scares them out, and the follow routine leaves a point destination alone.
#include "engine/nav/nav_mesh_agent.h"
#include "enemies/nav_agent.h"
#include "enemy_fixture.h"

namespace game::test {
namespace {

class NavAgentTest : public MonsterTest {
 protected:
  void SetUp() override {
    loadLevel("Mansion");
    putPlayer({5, 0, -21});  // into the rats' corner
    advance(1.5);
    rat = runtime.find("Rat 0");
    ASSERT_TRUE(rat) << "scared out";
    walker = rat->getComponent<NavAgent>();
  }
  engine::Object* rat = nullptr;
  NavAgent* walker = nullptr;
};

TEST_F(NavAgentTest, AScaredRatWandersBetweenItsSpots) {
  const engine::Vec3 from = rat->transform().position();
  EXPECT_NEAR(walker->TargetReachedDistance(), 0.1f, 1e-4f) << "stopping distance 0, arrived below 0.1 m";
  advance(4);
  EXPECT_GT(engine::distance(rat->transform().position(), from), 0.5f);
  ASSERT_TRUE(walker->Target());
  EXPECT_EQ(walker->Target()->name().rfind("Rat Spot", 0), 0u) << walker->Target()->name();
}

TEST_F(NavAgentTest, APointDestinationOutlastsTheFollowTicks) {
  walker->SetPlayerAsTarget();  // ends the wandering
  const engine::Vec3 point{9, 0, -23};  // a patrol node, on the mesh
  walker->SetTargetV3(point);
  EXPECT_FALSE(walker->Target());
  advance(1.2);
  EXPECT_LT(engine::distance(rat->getComponent<engine::NavMeshAgent>()->destination(), point), 0.3f);
}

}  // namespace
}  // namespace game::test
