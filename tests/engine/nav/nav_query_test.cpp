// The mesh's point queries against Detour's own box search on the same mesh data: a cluttered
// two-storey level (many small polygons round furniture, a ramp) asked at random points with the
// radii the game uses, and the answers must be the same to the bit.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "detour_reference.h"
#include "engine/nav/nav_world.h"
#include "engine/scene/random.h"
#include "engine/scene/runtime.h"

namespace engine::test {
namespace {

// Two floors of 40 x 30 m with crates and pillars scattered over them, a hall of pillars in rows
// and a ramp between.
NavGeometry clutteredLevel() {
  NavGeometry g;
  const Mat4 world = Mat4::trs({0, 0, 0}, Quat::identity(), {1, 1, 1});
  g.addBox(world, {20, -0.1f, 15}, {40, 0.2f, 30});
  g.addBox(world, {30, 2.9f, 15}, {20, 0.2f, 30});
  RandomSource random(11);
  for (int i = 0; i < 60; ++i) {
    const bool upstairs = i % 3 == 0;
    const float x = upstairs ? random.range(21.0f, 39.0f) : random.range(1.0f, 39.0f);
    const float base = upstairs ? 3.0f : 0.0f;
    const Vec3 size{random.range(0.3f, 2.0f), random.range(0.3f, 1.5f), random.range(0.3f, 2.0f)};
    g.addBox(world, {x, base + size.y / 2, random.range(1.0f, 29.0f)}, size);
  }
  // A hall of pillars in rows: many ways round them cost the same, to the bit.
  for (int x = 0; x < 6; ++x)
    for (int z = 0; z < 5; ++z) g.addBox(world, {3.0f + 2.5f * x, 1, 17.0f + 2.5f * z}, {0.5f, 2, 0.5f});
  const Mat4 ramp = Mat4::trs({15, 1.45f, 2}, Quat::euler(0, 0, 20), {1, 1, 1});
  g.addBox(ramp, {0, 0, 0}, {9, 0.2f, 3});
  return g;
}

bool same(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(NavQueries, SamplePositionAnswersAsDetoursBoxSearchDoes) {
  Runtime rt;
  NavWorld& nav = NavWorld::of(rt);
  ASSERT_TRUE(nav.build(clutteredLevel(), {0.35f, 1.8f, 0.4f, 45, 0.15f}));
  ASSERT_GT(nav.polygonCount(), 150);
  Reference reference(nav);
  RandomSource random(3);
  const float radii[] = {0.05f, 0.2f, 0.5f, 1.0f, 1.5f, 2.5f, 6.0f};
  int found = 0, near = 0;
  for (int i = 0; i < 20000; ++i) {
    // Mostly just over the floors, some between them, some off the level's sides.
    const float y = i % 4 == 0 ? random.range(-2.0f, 7.0f) : (i % 2 ? 0.0f : 3.0f) + random.range(-0.1f, 0.4f);
    const Vec3 p{random.range(-3.0f, 43.0f), y, random.range(-3.0f, 33.0f)};
    const float r = radii[i % std::size(radii)];
    SCOPED_TRACE(testing::Message() << "at " << p.x << " " << p.y << " " << p.z << " within " << r);
    Vec3 expected;
    const bool inBox = reference.nearest(p, r, expected);
    const bool within = inBox && distance(expected, p) <= r;
    NavMeshHit hit;
    ASSERT_EQ(nav.samplePosition(p, r, hit), within);
    if (!within) continue;
    ++found;
    near += r <= 0.2f;
    ASSERT_TRUE(same(hit.position, expected));
    ASSERT_EQ(hit.distance, distance(expected, p));
  }
  EXPECT_GT(found, 10000);
  EXPECT_GT(near, 500);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// The same for paths: between random points over the floors, the crates' tops (islands the paths
// fall short of) and the ramp, the corners and the status are Detour's own, to the bit.
TEST(NavQueries, CalculatePathAnswersAsDetoursSearchDoes) {
  Runtime rt;
  NavWorld& nav = NavWorld::of(rt);
  ASSERT_TRUE(nav.build(clutteredLevel(), {0.35f, 1.8f, 0.4f, 45, 0.15f}));
  Reference reference(nav);
  RandomSource random(8);
  auto point = [&] {
    return Vec3{random.range(-1.0f, 41.0f), random.value() < 0.5f ? random.range(-0.5f, 1.6f) : random.range(2.5f, 4.6f),
                random.range(-1.0f, 31.0f)};
  };
  int complete = 0, partial = 0, bent = 0;
  Vec3 from;
  for (int i = 0; i < 3000; ++i) {
    if (i % 10 == 0) from = point();  // runs of ends from one start, as the game asks them
    const Vec3 to = point();
    SCOPED_TRACE(testing::Message() << "from " << from.x << " " << from.y << " " << from.z << " to " << to.x << " " << to.y << " " << to.z);
    NavPath expected, path;
    const bool found = reference.path(from, to, expected);
    ASSERT_EQ(nav.calculatePath(from, to, path), found);
    if (!found) continue;
    ASSERT_EQ(path.status, expected.status);
    ASSERT_EQ(path.corners.size(), expected.corners.size());
    for (std::size_t k = 0; k < path.corners.size(); ++k) ASSERT_TRUE(same(path.corners[k], expected.corners[k])) << "corner " << k;
    (path.status == NavPathStatus::Complete ? complete : partial) += 1;
    bent += path.corners.size() > 3;
  }
  EXPECT_GT(complete, 1000);
  EXPECT_GT(partial, 100);
  EXPECT_GT(bent, 300);
}

}  // namespace
}  // namespace engine::test
