// The threaded rasteriser, filters and compact heightfield against Recast's own: the same heightfield, span for span,
// for any thread count. A difference here would make a build disagree with the meshes baked
// before it.
#include <Recast.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/nav/nav_heightfield.h"
#include "engine/nav/nav_world.h"

namespace engine::test {
namespace {

struct FreeHeightfield {
  void operator()(rcHeightfield* h) const { rcFreeHeightField(h); }
};
using Heightfield = std::unique_ptr<rcHeightfield, FreeHeightfield>;

constexpr float kCell = 0.2f, kCellHeight = 0.1f;
constexpr int kMerge = 4;  // cells: a climb of 0.4 m
constexpr int kWalkableHeight = 20;  // cells: 2 m

Heightfield makeGrid(const float* bmin, const float* bmax) {
  Heightfield h(rcAllocHeightfield());
  int w = 0, d = 0;
  rcCalcGridSize(bmin, bmax, kCell, &w, &d);
  rcContext ctx(false);
  EXPECT_TRUE(rcCreateHeightfield(&ctx, *h, w, d, bmin, bmax, kCell, kCellHeight));
  return h;
}

// Every column's spans as text ("smin-smax:area" bottom up), so that a mismatch names its cell.
std::string columnOf(const rcHeightfield& h, int x, int z) {
  std::string out;
  for (const rcSpan* s = h.spans[x + z * h.width]; s; s = s->next)
    out += std::to_string(s->smin) + "-" + std::to_string(s->smax) + ":" + std::to_string(s->area) + " ";
  return out;
}

struct FreeCompact {
  void operator()(rcCompactHeightfield* c) const { rcFreeCompactHeightfield(c); }
};
using Compact = std::unique_ptr<rcCompactHeightfield, FreeCompact>;

// The compact heightfield as lines of text: its header, then each cell's spans ("y+h con:area").
std::vector<std::string> textOf(const rcCompactHeightfield& c) {
  std::vector<std::string> lines;
  std::ostringstream header;
  header << c.width << "x" << c.height << " spans " << c.spanCount << " " << c.walkableHeight << "/" << c.walkableClimb << " "
         << c.bmax[1];
  lines.push_back(header.str());
  for (int i = 0; i < c.width * c.height; ++i) {
    std::ostringstream cell;
    cell << "cell " << i << " at " << c.cells[i].index << ":";
    const int first = static_cast<int>(c.cells[i].index), end = first + static_cast<int>(c.cells[i].count);
    for (int k = first; k < end; ++k)
      cell << " " << c.spans[k].y << "+" << c.spans[k].h << " " << c.spans[k].con << ":" << int{c.areas[k]};
    lines.push_back(cell.str());
  }
  return lines;
}

// The number of lines that differ, naming the first few.
int differences(const std::vector<std::string>& want, const std::vector<std::string>& got, const std::string& what) {
  if (want.size() != got.size()) {
    ADD_FAILURE() << what << ": " << got.size() << " lines instead of " << want.size();
    return 1;
  }
  int differing = 0;
  for (std::size_t i = 0; i < want.size(); ++i)
    if (want[i] != got[i] && ++differing <= 3) ADD_FAILURE() << what << ": " << got[i] << " instead of " << want[i];
  return differing;
}

// The number of columns that differ, naming the first few.
int differences(const rcHeightfield& want, const rcHeightfield& got, const std::string& what) {
  int differing = 0;
  for (int z = 0; z < got.height; ++z)
    for (int x = 0; x < got.width; ++x) {
      const std::string a = columnOf(want, x, z), b = columnOf(got, x, z);
      if (a != b && ++differing <= 3) ADD_FAILURE() << what << ", cell " << x << "," << z << ": " << b << "instead of " << a;
    }
  return differing;
}

// Rasterises `g` both ways into grids of the given bounds and compares them for each thread count,
// then filters them both ways and compares again, and then their compact heightfields.
void expectSameAsRecast(const NavGeometry& g, const float* bmin, const float* bmax, const char* what) {
  const int nv = static_cast<int>(g.vertices.size() / 3), nt = static_cast<int>(g.indices.size() / 3);
  std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
  rcContext ctx(false);
  rcMarkWalkableTriangles(&ctx, 45.0f, g.vertices.data(), nv, g.indices.data(), nt, areas.data());
  Heightfield reference = makeGrid(bmin, bmax);
  ASSERT_TRUE(rcRasterizeTriangles(&ctx, g.vertices.data(), nv, g.indices.data(), areas.data(), nt, *reference, kMerge));
  int spans = 0;
  for (int i = 0; i < reference->width * reference->height; ++i)
    for (const rcSpan* s = reference->spans[i]; s; s = s->next) ++spans;
  ASSERT_GT(spans, 100) << what;  // the case rasterises something worth comparing
  Heightfield filtered = makeGrid(bmin, bmax);
  ASSERT_TRUE(rcRasterizeTriangles(&ctx, g.vertices.data(), nv, g.indices.data(), areas.data(), nt, *filtered, kMerge));
  rcFilterLowHangingWalkableObstacles(&ctx, kMerge, *filtered);
  rcFilterLedgeSpans(&ctx, kWalkableHeight, kMerge, *filtered);
  rcFilterWalkableLowHeightSpans(&ctx, kWalkableHeight, *filtered);
  Compact referenceCompact(rcAllocCompactHeightfield());
  ASSERT_TRUE(rcBuildCompactHeightfield(&ctx, kWalkableHeight, kMerge, *filtered, *referenceCompact));
  const std::vector<std::string> want = textOf(*referenceCompact);
  for (int threads : {1, 2, 3, 4}) {
    const std::string at = std::string(what) + ", " + std::to_string(threads) + " threads";
    Heightfield ours = makeGrid(bmin, bmax);
    ASSERT_TRUE(rasteriseTriangles(g.vertices.data(), g.indices.data(), areas.data(), nt, *ours, kMerge, threads));
    EXPECT_EQ(differences(*reference, *ours, at + ", rasterised"), 0) << at;
    filterWalkableSpans(kWalkableHeight, kMerge, *ours, threads);
    EXPECT_EQ(differences(*filtered, *ours, at + ", filtered"), 0) << at;
    Compact compact(rcAllocCompactHeightfield());
    ASSERT_TRUE(buildCompactHeightfield(kWalkableHeight, kMerge, *ours, *compact, threads));
    EXPECT_EQ(differences(want, textOf(*compact), at + ", compact"), 0) << at;
  }
}

void bounds(const NavGeometry& g, float* bmin, float* bmax) {
  rcCalcBounds(g.vertices.data(), static_cast<int>(g.vertices.size() / 3), bmin, bmax);
}

TEST(NavHeightfield, StackedFloorsWallsAndStairsMatchRecast) {
  // Two floors of rooms joined by a stair: walls end just above the floor spans (merging areas),
  // step tops lie within a climb of each other, and the upper floor's underside caps the lower one.
  NavGeometry g;
  const Mat4 id = Mat4::identity();
  for (int f = 0; f < 2; ++f) {
    const float y = 3.0f * static_cast<float>(f);
    g.addBox(id, {10, y - 0.1f, 8}, {20, 0.2f, 16});
    for (int i = 1; i < 4; ++i) g.addBox(id, {5.0f * static_cast<float>(i), y + 1.4f, 6}, {0.2f, 2.8f, 12});
    g.addBox(id, {10, y + 1.4f, 12.5f}, {20, 2.8f, 0.2f});
  }
  for (int s = 0; s < 12; ++s) {
    const float top = 0.25f * static_cast<float>(s + 1);
    g.addBox(id, {21.5f, top / 2, 0.5f * static_cast<float>(s) + 5}, {3, top, 12 - static_cast<float>(s)});
  }
  float bmin[3], bmax[3];
  bounds(g, bmin, bmax);
  bmin[1] -= kCellHeight;
  expectSameAsRecast(g, bmin, bmax, "the level");
}

TEST(NavHeightfield, TrianglesOfEveryKindMatchRecast) {
  // Slanted, steep, thin and tiny triangles at random, some with corners on cell borders, and a
  // grid smaller than the geometry so that triangles are cut at its edges and above and below it.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> across(-2.0f, 22.0f), up(-1.0f, 6.0f), near(-0.6f, 0.6f);
  std::uniform_int_distribution<int> onBorder(0, 100);
  NavGeometry g;
  for (int i = 0; i < 600; ++i) {
    Vec3 a{across(random), up(random), across(random)};
    if (i % 3 == 0) a = {kCell * static_cast<float>(onBorder(random)), up(random), kCell * static_cast<float>(onBorder(random))};
    const float reach = i % 4 == 0 ? 8.0f : 1.0f;  // a quarter large, the rest small
    Vec3 b = a + Vec3{near(random), near(random), near(random)} * reach;
    Vec3 c = a + Vec3{near(random), near(random), near(random)} * reach;
    if (i % 5 == 0) c = {b.x, a.y + 2.0f, b.z};  // upright, as walls are
    g.addTriangle(a, b, c);
  }
  const float bmin[3] = {0.0f, 0.0f, 0.0f}, bmax[3] = {20.0f, 5.0f, 20.0f};
  expectSameAsRecast(g, bmin, bmax, "random triangles");
}

}  // namespace
}  // namespace engine::test
