// Walking distances from a few places to many on the two-floor level, against the paths themselves.
#include <cmath>

#include "nav_fixture.h"

namespace engine::test {
namespace {

TEST(WalkingDistances, CloseToEachPathNeverUnderTheStraightLineAndUnreachedIsInfinite) {
  Runtime rt;
  buildTwoFloors(rt);
  NavWorld& nav = NavWorld::of(rt);
  ASSERT_TRUE(nav.hasMesh());
  const std::vector<Vec3> places = {
      {-4, 0, 1},           // beside the start, in sight
      kEast,                // through the door gap
      {-1, 0, -5},          // by the wall's far end, on the start's side
      kUnder,               // under floor 1, round the wall
      kUpstairs,            // up the stair
      {18, 3, 5},           // the far corner upstairs
      kLedge,               // on the mesh but reached by no way
      {-5, 0, 0},           // the start itself
  };
  std::vector<float> got;
  nav.walkingDistances({kWest, kUpstairs}, places, 100, got);
  ASSERT_EQ(got.size(), 2 * places.size());
  for (std::size_t k = 0; k < got.size(); ++k) {
    SCOPED_TRACE(k);
    const Vec3 from = k < places.size() ? kWest : kUpstairs;
    const std::size_t i = k % places.size();
    NavPath path;
    ASSERT_TRUE(nav.calculatePath(from, places[i], path));
    if (path.status != NavPathStatus::Complete) {
      EXPECT_TRUE(std::isinf(got[k]));
      continue;
    }
    const float line = distance(path.corners.front(), path.corners.back());
    EXPECT_GE(got[k], line - 1e-3f);
    // Edge middles are off the path's line where polygons are wide (this level's are large, the
    // stair's long), so the distance runs longer than the path, but by well under a half.
    EXPECT_GE(got[k], path.length() - 0.05f);
    EXPECT_LE(got[k], 0.5f + 1.45f * path.length());
  }
  EXPECT_NEAR(got[places.size() - 1], 0, 1e-3f);  // from the start to itself

  // A walk longer than the farthest asked for counts as none: upstairs is well over 6 m away.
  nav.walkingDistances({kWest}, {kUpstairs, {-4, 0, 1}}, 6, got);
  EXPECT_TRUE(std::isinf(got[0]));
  EXPECT_NEAR(got[1], distance(kWest, Vec3{-4, 0, 1}), 0.3f);
  // Off the mesh altogether nothing is reached.
  nav.walkingDistances({{-5, 50, 0}}, {kEast}, 100, got);
  EXPECT_TRUE(std::isinf(got[0]));
}

}  // namespace
}  // namespace engine::test
