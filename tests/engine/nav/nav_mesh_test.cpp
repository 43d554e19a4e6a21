// The navigation mesh of the two-floor level: built when the scene is, floors joined by the
// stair, paths around the wall and up the stair, and the point queries.
#include "nav_fixture.h"

namespace engine::test {
namespace {

class TwoFloors : public ::testing::Test {
 protected:
  void SetUp() override { buildTwoFloors(rt); }
  Runtime rt;
  NavWorld& nav = NavWorld::of(rt);
};

TEST_F(TwoFloors, TheSceneEventBuildsTheMesh) {
  ASSERT_TRUE(nav.hasMesh());
  EXPECT_GT(nav.polygonCount(), 4);
}

TEST_F(TwoFloors, APathGoesThroughTheDoorGap) {
  NavPath path;
  ASSERT_TRUE(nav.calculatePath(kWest, kEast, path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  bool throughDoor = false;
  for (Vec3 c : path.corners) throughDoor |= std::fabs(c.x) < 1.0f && c.z > 3.0f && c.z < 5.0f;
  EXPECT_TRUE(throughDoor);
  EXPECT_GT(path.length(), 2 * std::sqrt(25.0f + 3.5f * 3.5f) - 0.5f);
  EXPECT_NEAR(path.corners.back().x, kEast.x, 0.05f);
  EXPECT_NEAR(path.corners.back().z, kEast.z, 0.05f);
}

TEST_F(TwoFloors, APathUpstairsClimbsTheStair) {
  NavPath path;
  ASSERT_TRUE(nav.calculatePath(kUnder, kUpstairs, path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  bool onStair = false;
  for (Vec3 c : path.corners) onStair |= c.x > 3.5f && c.x < 10.5f && c.z < -3.5f;
  EXPECT_TRUE(onStair);
  EXPECT_NEAR(path.corners.front().y, 0, 0.2f);
  EXPECT_NEAR(path.corners.back().y, 3, 0.2f);
  EXPECT_GT(path.length(), 2 * 8.0f);  // over to the stair and back above the start
}

TEST_F(TwoFloors, APathToTheLedgeIsPartial) {
  NavPath path;
  ASSERT_TRUE(nav.calculatePath(kWest, kLedge, path));
  EXPECT_EQ(path.status, NavPathStatus::Partial);
  EXPECT_NEAR(path.corners.back().y, 0, 0.2f);  // it ends on floor 0, nearest to below the ledge
}

TEST_F(TwoFloors, SamplePositionFindsTheNearestMeshPointWithinItsRadius) {
  struct Case {
    const char* what;
    Vec3 point;
    float radius;
    bool found;
    float y;
  } cases[] = {
      {"just above floor 0", {-5, 0.1f, 0}, 0.2f, true, 0},
      {"too far above floor 0", {-5, 1.0f, 0}, 0.2f, false, 0},
      {"a wider radius reaches it", {-5, 1.0f, 0}, 1.2f, true, 0},
      {"nearer floor 1 than floor 0", {15, 2.5f, 0}, 1.0f, true, 3},
      {"inside the wall's margin", {0, 0, 0}, 0.2f, false, 0},
      {"the island on its own", {-8, 6.1f, -4}, 0.2f, true, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NavMeshHit hit;
    ASSERT_EQ(nav.samplePosition(c.point, c.radius, hit), c.found);
    if (!c.found) continue;
    EXPECT_NEAR(hit.position.y, c.y, 0.15f);
    EXPECT_LE(hit.distance, c.radius);
  }
  EXPECT_TRUE(nav.isOnMesh({-5, 0, 0}));
  EXPECT_FALSE(nav.isOnMesh({-5, 1.5f, 0}));
}

// Every polygon offers the point of its surface straight above or below the asked point, so the
// answer is never farther than any of those: over the floors, the stair, the island, and from
// points between the floors and off to the sides.
TEST_F(TwoFloors, SamplePositionIsNeverFartherThanTheSurfaceStraightAboveOrBelow) {
  constexpr float kRadius = 4.5f;
  RandomSource random(5);
  int compared = 0;
  for (int i = 0; i < 400; ++i) {
    const Vec3 p{random.range(-11.0f, 21.0f), random.range(-1.0f, 7.0f), random.range(-7.0f, 7.0f)};
    SCOPED_TRACE(testing::Message() << "from " << p.x << " " << p.y << " " << p.z);
    NavMeshHit hit;
    const bool found = nav.samplePosition(p, kRadius, hit);
    for (float y = -0.5f; y <= 6.5f; y += 0.25f) {
      NavMeshHit under;
      if (!nav.samplePosition({p.x, y, p.z}, 0.2f, under) || under.position.x != p.x || under.position.z != p.z) continue;
      const float straight = std::fabs(p.y - under.position.y);
      if (straight >= kRadius) continue;
      ++compared;
      ASSERT_TRUE(found);
      ASSERT_LE(hit.distance, straight + 1e-5f) << "the surface at y " << under.position.y << " is nearer";
    }
  }
  EXPECT_GT(compared, 200);
}

// The same question after the mesh was built again from other geometry gets the new mesh's answer.
TEST(NavBuild, ARebuiltMeshAnswersAfresh) {
  Runtime rt;
  NavWorld& nav = NavWorld::of(rt);
  NavGeometry low, high;
  const Mat4 at = Mat4::trs({0, 0, 0}, Quat::identity(), {1, 1, 1});
  low.addBox(at, {0, -0.1f, 0}, {10, 0.2f, 10});
  high.addBox(at, {0, 0.9f, 0}, {10, 0.2f, 10});
  NavMeshHit hit;
  ASSERT_TRUE(nav.build(low, {}));
  ASSERT_TRUE(nav.samplePosition({1, 0.6f, 1}, 1.0f, hit));
  EXPECT_NEAR(hit.position.y, 0, 0.1f);
  ASSERT_TRUE(nav.build(high, {}));
  ASSERT_TRUE(nav.samplePosition({1, 0.6f, 1}, 1.0f, hit));
  EXPECT_NEAR(hit.position.y, 1, 0.1f);
  nav.clear();
  EXPECT_FALSE(nav.samplePosition({1, 0.6f, 1}, 1.0f, hit));
}

TEST(NavBuild, NothingNavigationStaticMeansNoMesh) {
  Runtime rt;
  NavWorld& nav = NavWorld::of(rt);
  Object* floor = rt.createObject("Floor");
  floor->addComponent<BoxCollider>()->size = {10, 0.2f, 10};  // not marked navigation-static
  log::Capture capture;
  rt.sendSceneEvent(SceneEvent::Built);
  EXPECT_FALSE(nav.hasMesh());
  EXPECT_TRUE(capture.contains("no navigation-static geometry"));
  NavMeshHit hit;
  EXPECT_FALSE(nav.samplePosition({0, 0, 0}, 1, hit));
}

TEST(NavBuild, BadSettingsAreClampedWithAWarning) {
  NavMeshSettings s;
  s.cellSize = 0;
  s.agentSlope = 120;
  log::Capture capture;
  NavBuildSettings b = s.settings();
  EXPECT_FLOAT_EQ(b.cellSize, 0.05f);
  EXPECT_FLOAT_EQ(b.agentSlope, 89);
  EXPECT_TRUE(capture.contains("cellSize"));
}

}  // namespace
}  // namespace engine::test
