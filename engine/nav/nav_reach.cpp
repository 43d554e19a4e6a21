// The walking distances from a few places to many: one search outward over the mesh's polygons each.
#include <DetourNode.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include "engine/nav/nav_internal.h"

namespace engine {

namespace {
const Vec3 kEndExtents{2, 4, 2};  // the box calculatePath finds its ends in

// The walks from the mesh point `start` on `startRef` to the mesh points `points` on `ends` (0:
// none), into `out` (already infinity).
void walkFrom(const NavWorld::Impl& m, int polygonCount, dtPolyRef startRef, Vec3 start, const std::vector<dtPolyRef>& ends,
              const std::vector<Vec3>& points, float farthest, float* out) {
  const float inf = std::numeric_limits<float>::infinity();
  const std::size_t count = ends.size();
  const dtNavMesh& mesh = *m.mesh;

  if (m.firstLink.empty()) {
    // No polygon graph (a mesh of several tiles): the mesh's own search outward, whose nodes keep
    // each polygon's least cost until the query's next search.
    dtNavMeshQuery& q = *m.query;
    const int room = std::max(1, polygonCount);
    thread_local std::vector<dtPolyRef> found;
    thread_local std::vector<float> costs;
    found.resize(static_cast<std::size_t>(room));
    costs.resize(static_cast<std::size_t>(room));
    int reached = 0;
    if (dtStatusFailed(q.findPolysAroundCircle(startRef, Float3(start), farthest, &m.filter, found.data(), nullptr,
                                                costs.data(), &reached, room)))
      return;
    dtNodePool& pool = *q.getNodePool();
    for (std::size_t i = 0; i < count; ++i) {
      const dtNode* node = ends[i] ? pool.findNode(ends[i], 0) : nullptr;
      if (!node || !(node->flags & DT_NODE_CLOSED)) continue;
      const float d = node->total + distance(toVec3(node->pos), points[i]);
      if (d <= farthest) out[i] = d;
    }
    return;
  }

  // Over the polygon graph: each polygon costed to the middle of the edge it is entered by on its
  // cheapest way, and from there to the next edge's middle (as the path search costs a way),
  // until every place's polygon is settled or the ways grow longer than `farthest`.
  const std::size_t n = m.firstLink.size() - 1;
  thread_local std::vector<float> cost;
  thread_local std::vector<Vec3> at;
  thread_local std::vector<char> settled, wanted;
  cost.assign(n, inf);
  at.resize(n);
  settled.assign(n, 0);
  wanted.assign(n, 0);
  int left = 0;
  for (dtPolyRef ref : ends)
    if (ref) {
      const std::size_t p = mesh.decodePolyIdPoly(ref);
      if (p < n && !wanted[p]) wanted[p] = 1, ++left;
    }
  using Entry = std::pair<float, int>;  // ties go to the lower polygon index: the same every time
  thread_local std::vector<Entry> open;  // a heap, cheapest on top
  open.clear();
  auto push = [](Entry e) {
    open.push_back(e);
    std::push_heap(open.begin(), open.end(), std::greater<Entry>{});
  };
  const auto first = static_cast<std::size_t>(mesh.decodePolyIdPoly(startRef));
  cost[first] = 0;
  at[first] = start;
  push({0.0f, static_cast<int>(first)});
  while (!open.empty() && left > 0) {
    std::pop_heap(open.begin(), open.end(), std::greater<Entry>{});
    const auto [c, index] = open.back();
    open.pop_back();
    const auto u = static_cast<std::size_t>(index);
    if (settled[u]) continue;
    if (c > farthest) break;
    settled[u] = 1;
    if (wanted[u]) --left;
    const float price = m.filter.getAreaCost(m.area[u]);
    for (int l = m.firstLink[u]; l < m.firstLink[u + 1]; ++l) {
      const NavWorld::Impl::Link& link = m.links[static_cast<std::size_t>(l)];
      if (link.to < 0) continue;
      const auto v = static_cast<std::size_t>(link.to);
      if (settled[v] || !m.passes[v]) continue;
      const Vec3 mid = toVec3(link.mid);
      const float through = c + distance(at[u], mid) * price;
      if (through < cost[v]) {
        cost[v] = through;
        at[v] = mid;
        push({through, link.to});
      }
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (!ends[i]) continue;
    const std::size_t p = mesh.decodePolyIdPoly(ends[i]);
    if (p >= n || !settled[p]) continue;
    const float d = cost[p] + distance(at[p], points[i]) * m.filter.getAreaCost(m.area[p]);
    if (d <= farthest) out[i] = d;
  }
}

}  // namespace

void NavWorld::meshEnds(const std::vector<Vec3>& places, std::vector<MeshEnd>& out) const {
  out.assign(places.size(), {});
  for (std::size_t i = 0; i < places.size(); ++i) {
    dtPolyRef ref = 0;
    Vec3 point;
    if (impl_->nearest(places[i], kEndExtents, ref, point)) out[i] = {ref, point};
  }
}

void NavWorld::walkingDistances(const std::vector<Vec3>& starts, const std::vector<Vec3>& places, float farthest,
                                std::vector<float>& out) const {
  thread_local std::vector<MeshEnd> ends;  // the places' polygons once for every start
  meshEnds(places, ends);
  walkingDistances(starts, ends, farthest, out);
}

void NavWorld::walkingDistances(const std::vector<Vec3>& starts, const std::vector<MeshEnd>& places, float farthest,
                                std::vector<float>& out) const {
  out.assign(starts.size() * places.size(), std::numeric_limits<float>::infinity());
  if (places.empty()) return;
  thread_local std::vector<dtPolyRef> ends;
  thread_local std::vector<Vec3> points;
  ends.resize(places.size());
  points.resize(places.size());
  for (std::size_t i = 0; i < places.size(); ++i) {
    ends[i] = static_cast<dtPolyRef>(places[i].polygon);
    points[i] = places[i].point;
  }
  for (std::size_t s = 0; s < starts.size(); ++s) {
    dtPolyRef startRef = 0;
    Vec3 start;
    if (impl_->nearest(starts[s], kEndExtents, startRef, start))
      walkFrom(*impl_, polygonCount(), startRef, start, ends, points, farthest, &out[s * places.size()]);
  }
}

}  // namespace engine
