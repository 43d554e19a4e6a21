// Pulling a corridor of polygons straight: the corners an agent walks to, and a path's corners.
//
// The same funnel the mesh's own findStraightPath runs, step for step and with the same sums (so
// the corners are its corners, to the bit), but reading the polygons and the edges between them
// straight from the tile and the polygon graph: the mesh looks each polygon and each edge up
// through its references again for every edge of every call, and an agent asks for its corners
// every frame.
#include <cstring>

#include "engine/nav/nav_internal.h"

namespace engine {

namespace {

constexpr unsigned char kStart = DT_STRAIGHTPATH_START;
constexpr unsigned char kEnd = DT_STRAIGHTPATH_END;

// Adds a corner unless it is where the last one is (then that one takes the new flags and
// polygon). False when the list is full or has reached the end: the funnel stops there.
bool append(const float* p, unsigned char flag, dtPolyRef ref, float* verts, unsigned char* flags, dtPolyRef* refs,
            int& n, int room) {
  if (n > 0 && dtVequal(&verts[(n - 1) * 3], p)) {
    if (flags) flags[n - 1] = flag;
    if (refs) refs[n - 1] = ref;
    return true;
  }
  dtVcopy(&verts[n * 3], p);
  if (flags) flags[n] = flag;
  if (refs) refs[n] = ref;
  ++n;
  return n < room && flag != kEnd;
}

}  // namespace

void NavWorld::Impl::closestOnBoundary(int index, const float* p, float* closest) const {
  const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh.get())->getTile(0);
  const dtPoly& poly = tile->polys[index];
  const int nv = poly.vertCount;
  // Inside, seen from above (an agent's own spot, nearly always): the point itself. The test is
  // the one the full measure below makes, without measuring every edge first.
  bool inside = false;
  for (int i = 0, j = nv - 1; i < nv; j = i++) {
    const float* vi = &tile->verts[poly.verts[i] * 3];
    const float* vj = &tile->verts[poly.verts[j] * 3];
    if (((vi[2] > p[2]) != (vj[2] > p[2])) && (p[0] < (vj[0] - vi[0]) * (p[2] - vi[2]) / (vj[2] - vi[2]) + vi[0]))
      inside = !inside;
  }
  if (inside) {
    dtVcopy(closest, p);
    return;
  }
  float verts[DT_VERTS_PER_POLYGON * 3];
  float edged[DT_VERTS_PER_POLYGON], edget[DT_VERTS_PER_POLYGON];
  for (int i = 0; i < nv; ++i) dtVcopy(&verts[i * 3], &tile->verts[poly.verts[i] * 3]);
  if (dtDistancePtPolyEdgesSqr(p, verts, nv, edged, edget)) {
    dtVcopy(closest, p);
    return;
  }
  int nearest = 0;
  for (int i = 1; i < nv; ++i)
    if (edged[i] < edged[nearest]) nearest = i;
  dtVlerp(closest, &verts[nearest * 3], &verts[((nearest + 1) % nv) * 3], edget[nearest]);
}

int NavWorld::Impl::straightPath(const float* start, const float* end, const dtPolyRef* path, int count, float* verts,
                                 unsigned char* flags, dtPolyRef* refs, int room, Edges* kept) const {
  if (firstLink.empty() || count <= 0 || room <= 0) return -1;
  const dtNavMesh& nav = *mesh;
  const dtMeshTile* tile = nav.getTile(0);
  const int polys = static_cast<int>(firstLink.size()) - 1;
  const dtPolyRef base = nav.getPolyRefBase(tile);
  auto indexOf = [&](dtPolyRef ref) {
    const unsigned i = nav.decodePolyIdPoly(ref);
    return (base | i) == ref && i < static_cast<unsigned>(polys) ? static_cast<int>(i) : -1;
  };
  // The edge from polygon i of the corridor into the next, as the first link between them names
  // it; false where there is none.
  auto edge = [&](int i, float* left, float* right) {
    const int here = indexOf(path[i]), next = indexOf(path[i + 1]);
    if (here < 0 || next < 0) return false;
    for (int l = firstLink[static_cast<std::size_t>(here)]; l < firstLink[static_cast<std::size_t>(here) + 1]; ++l) {
      const Link& link = links[static_cast<std::size_t>(l)];
      if (link.to != next) continue;
      dtVcopy(left, &tile->verts[link.left * 3]);
      dtVcopy(right, &tile->verts[link.right * 3]);
      return true;
    }
    return false;
  };
  if (kept && (kept->path.size() != static_cast<std::size_t>(count) ||
               std::memcmp(kept->path.data(), path, sizeof(dtPolyRef) * static_cast<std::size_t>(count)) != 0)) {
    kept->path.assign(path, path + count);
    kept->ends.resize(static_cast<std::size_t>(count > 1 ? count - 1 : 0) * 6);
    kept->broken = -1;
    kept->lastRef = 0;
    kept->turnKept = false;
    for (int i = 0; i + 1 < count; ++i)
      if (!edge(i, &kept->ends[static_cast<std::size_t>(i) * 6], &kept->ends[static_cast<std::size_t>(i) * 6 + 3])) {
        kept->broken = i;
        break;
      }
  }
  const int first = indexOf(path[0]), last = indexOf(path[count - 1]);
  if (first < 0 || last < 0) return -1;
  float from[3], to[3];
  if (kept && kept->insideRef == path[0] && std::memcmp(kept->insideAt, start, sizeof kept->insideAt) == 0)
    dtVcopy(from, start);  // inside its polygon: the point itself, as below
  else
    closestOnBoundary(first, start, from);
  if (kept && kept->lastRef == path[count - 1] && std::memcmp(kept->end, end, sizeof kept->end) == 0) {
    dtVcopy(to, kept->pulledEnd);
  } else {
    closestOnBoundary(last, end, to);
    if (kept) kept->lastRef = path[count - 1], dtVcopy(kept->end, end), dtVcopy(kept->pulledEnd, to), kept->turnKept = false;
  }
  int n = 0;
  if (!append(from, kStart, path[0], verts, flags, refs, n, room)) return n;
  // From the funnel's first turn on, with `kept`, what it adds is noted there (all of it, however
  // few corners are asked for) and then added to the corners; at a turn noted before, the rest is
  // what was noted then.
  bool noting = false;
  auto add = [&](const float* p, unsigned char flag, dtPolyRef ref) {
    if (!noting) return append(p, flag, ref, verts, flags, refs, n, room);
    NavWorld::Impl::Edges::Added a;
    dtVcopy(a.p, p);
    a.flag = flag;
    a.ref = ref;
    kept->afterTurn.push_back(a);
    return flag != kEnd;
  };
  auto addNoted = [&] {
    for (const Edges::Added& a : kept->afterTurn)
      if (!append(a.p, a.flag, a.ref, verts, flags, refs, n, room)) break;
    return n;
  };
  // At a turn to `apex` (on edge `apexIndex`): true when what follows is known from before.
  auto turnsAsBefore = [&](const float* apex, int apexIndex, dtPolyRef leftRef, dtPolyRef rightRef) {
    if (!kept || noting) return false;
    if (kept->turnKept && std::memcmp(kept->turn, apex, sizeof kept->turn) == 0 && kept->turnIndex == apexIndex &&
        kept->turnLeftRef == leftRef && kept->turnRightRef == rightRef)
      return true;
    kept->turnKept = true;
    dtVcopy(kept->turn, apex);
    kept->turnIndex = apexIndex;
    kept->turnLeftRef = leftRef;
    kept->turnRightRef = rightRef;
    kept->afterTurn.clear();
    noting = true;
    return false;
  };
  bool done = false;
  if (count > 1) {
    float apex[3], portalLeft[3], portalRight[3];
    dtVcopy(apex, from);
    dtVcopy(portalLeft, apex);
    dtVcopy(portalRight, apex);
    int apexIndex = 0, leftIndex = 0, rightIndex = 0;
    dtPolyRef leftRef = path[0], rightRef = path[0];
    for (int i = 0; i < count; ++i) {
      float left[3], right[3];
      if (i + 1 < count) {
        const bool through = kept ? (kept->broken < 0 || i < kept->broken) : edge(i, left, right);
        if (!through) {
          // The corridor breaks here: it ends at the point of this polygon nearest the end.
          const int here = indexOf(path[i]);
          if (here < 0) {
            if (noting) kept->turnKept = false;
            return -1;
          }
          closestOnBoundary(here, end, to);
          add(to, 0, path[i]);
          done = true;
          break;
        }
        if (kept) {
          dtVcopy(left, &kept->ends[static_cast<std::size_t>(i) * 6]);
          dtVcopy(right, &kept->ends[static_cast<std::size_t>(i) * 6 + 3]);
        }
        // Starting right on the first edge: go on through it.
        if (i == 0) {
          float t;
          if (dtDistancePtSegSqr2D(apex, left, right, t) < dtSqr(0.001f)) continue;
        }
      } else {
        dtVcopy(left, to);
        dtVcopy(right, to);
      }
      if (dtTriArea2D(apex, portalRight, right) <= 0.0f) {
        if (dtVequal(apex, portalRight) || dtTriArea2D(apex, portalLeft, right) > 0.0f) {
          dtVcopy(portalRight, right);
          rightRef = i + 1 < count ? path[i + 1] : 0;
          rightIndex = i;
        } else {
          // The right side crossed over the left: the left is a corner.
          dtVcopy(apex, portalLeft);
          apexIndex = leftIndex;
          if (turnsAsBefore(apex, apexIndex, leftRef, rightRef)) return addNoted();
          if (!add(apex, leftRef ? 0 : kEnd, leftRef)) {
            done = true;
            break;
          }
          dtVcopy(portalLeft, apex);
          dtVcopy(portalRight, apex);
          leftIndex = rightIndex = apexIndex;
          i = apexIndex;
          continue;
        }
      }
      if (dtTriArea2D(apex, portalLeft, left) >= 0.0f) {
        if (dtVequal(apex, portalLeft) || dtTriArea2D(apex, portalRight, left) < 0.0f) {
          dtVcopy(portalLeft, left);
          leftRef = i + 1 < count ? path[i + 1] : 0;
          leftIndex = i;
        } else {
          dtVcopy(apex, portalRight);
          apexIndex = rightIndex;
          if (turnsAsBefore(apex, apexIndex, leftRef, rightRef)) return addNoted();
          if (!add(apex, rightRef ? 0 : kEnd, rightRef)) {
            done = true;
            break;
          }
          dtVcopy(portalLeft, apex);
          dtVcopy(portalRight, apex);
          leftIndex = rightIndex = apexIndex;
          i = apexIndex;
          continue;
        }
      }
    }
  }
  if (!done) add(to, kEnd, 0);
  return noting ? addNoted() : n;
}

int NavWorld::Impl::cornersOf(const dtPathCorridor& corridor, float* verts, unsigned char* flags, dtPolyRef* refs,
                              int room, Edges* kept) const {
  constexpr float kTooClose = 0.01f;  // m: a first corner this near is where the agent stands
  int n = straightPath(corridor.getPos(), corridor.getTarget(), corridor.getPath(), corridor.getPathCount(), verts, flags,
                       refs, room, kept);
  if (n < 0) return -1;
  int skip = 0;
  while (skip < n && dtVdist2DSqr(&verts[skip * 3], corridor.getPos()) <= dtSqr(kTooClose)) ++skip;
  if (skip > 0) {
    n -= skip;
    std::memmove(verts, verts + skip * 3, sizeof(float) * 3 * static_cast<std::size_t>(n));
    if (flags) std::memmove(flags, flags + skip, static_cast<std::size_t>(n));
    if (refs) std::memmove(refs, refs + skip, sizeof(dtPolyRef) * static_cast<std::size_t>(n));
  }
  return n;
}

}  // namespace engine
