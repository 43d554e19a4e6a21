#pragma once
// Detour's own queries on a copy of a world's navigation mesh, read back from its stored form, for
// tests that hold the world's answers against Detour's.
#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/nav/nav_world.h"

namespace engine::test {

// Owned by the caller (dtFreeNavMesh).
inline dtNavMesh* copyOfMesh(const NavWorld& nav, const char* name) {
  // Named after the process too: ctest runs the tests that use it side by side, and one test
  // removing another's copy before it was read back would fail (or crash) that one.
  const std::string file =
      (std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()) + ".nav")).string();
  EXPECT_TRUE(nav.saveMesh(file));
  std::ifstream f(file, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::filesystem::remove(file);
  constexpr std::size_t kHeader = 28;  // magic, two hashes and the size before Detour's bytes
  const int size = static_cast<int>(bytes.size() - kHeader);
  auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
  std::memcpy(data, bytes.data() + kHeader, static_cast<std::size_t>(size));
  dtNavMesh* mesh = dtAllocNavMesh();
  EXPECT_FALSE(dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA)));
  return mesh;
}

// Detour's query on a copy of the world's mesh, read back from its stored form.
struct Reference {
  dtNavMesh* mesh;
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  dtQueryFilter filter;

  explicit Reference(const NavWorld& nav) : mesh(copyOfMesh(nav, "nav_query_test")) {
    EXPECT_FALSE(dtStatusFailed(query->init(mesh, 2048)));
  }
  ~Reference() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }

  // The nearest point among the polygons the box search lists; the first of equally near ones.
  bool nearest(Vec3 p, float r, Vec3& at) const {
    dtPolyRef ref = 0;
    return nearest(p, {r, r, r}, at, ref);
  }
  bool nearest(Vec3 p, Vec3 box, Vec3& at, dtPolyRef& ref) const {
    dtPolyRef polys[128];
    int count = 0;
    const float center[3] = {p.x, p.y, p.z}, extents[3] = {box.x, box.y, box.z};
    if (dtStatusFailed(query->queryPolygons(center, extents, &filter, polys, &count, 128))) return false;
    float best = -1;
    for (int i = 0; i < count; ++i) {
      float c[3];
      if (dtStatusFailed(query->closestPointOnPoly(polys[i], center, c, nullptr))) continue;
      const float d = sqrDistance(Vec3{c[0], c[1], c[2]}, p);
      if (best < 0 || d < best) best = d, at = {c[0], c[1], c[2]}, ref = polys[i];
    }
    return best >= 0;
  }

  // Detour's path between the mesh points nearest to the two (within 2 m across, 4 m up or down),
  // pulled straight along its corridor; its end the point nearest the goal on the last polygon
  // reached when it falls short.
  bool path(Vec3 from, Vec3 to, NavPath& out) const {
    out = NavPath{};
    Vec3 a, b;
    dtPolyRef startRef = 0, endRef = 0;
    if (!nearest(from, {2, 4, 2}, a, startRef) || !nearest(to, {2, 4, 2}, b, endRef)) return false;
    const float start[3] = {a.x, a.y, a.z}, end[3] = {b.x, b.y, b.z};
    dtPolyRef polys[1024];
    int count = 0;
    if (dtStatusFailed(query->findPath(startRef, endRef, start, end, &filter, polys, &count, 1024)) || count == 0) return false;
    float last[3] = {end[0], end[1], end[2]};
    const bool partial = polys[count - 1] != endRef;
    if (partial) query->closestPointOnPoly(polys[count - 1], end, last, nullptr);
    float corners[1024 * 3];
    int n = 0;
    if (dtStatusFailed(query->findStraightPath(start, last, polys, count, corners, nullptr, nullptr, &n, 1024))) return false;
    for (int i = 0; i < n; ++i) out.corners.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
    out.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return true;
  }
};

}  // namespace engine::test
