// The navigation mesh build: Recast's voxel pipeline over the scene's triangles, one tile (the
// heightfield and its compact form made on several threads).
#include <Recast.h>
#include <DetourNavMeshBuilder.h>

#include <cmath>
#include <memory>

#include "engine/nav/nav_internal.h"
#include "engine/nav/nav_heightfield.h"

namespace engine {

namespace {

// A grid past this many cells means broken level data (or a cell size far too small for it).
constexpr long long kMaximumCells = 4096ll * 4096ll;
constexpr unsigned short kWalkableFlag = 1;

template <class T, void (*Free)(T*)>
struct Freed {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freed<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Freed<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freed<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freed<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freed<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

}  // namespace

bool buildNavMeshData(const NavGeometry& g, const NavBuildSettings& s, unsigned char*& data, int& size, std::string& error) {
  data = nullptr;
  size = 0;
  const int nverts = static_cast<int>(g.vertices.size() / 3);
  const int ntris = static_cast<int>(g.indices.size() / 3);
  if (ntris == 0) {
    error = "there is no navigation-static geometry";
    return false;
  }
  rcContext ctx(false);
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellSize * 0.5f;  // finer across heights: steps and climbs are judged in these units
  cfg.walkableSlopeAngle = s.agentSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = 6.0f * cfg.cs;
  cfg.detailSampleMaxError = 1.0f * cfg.ch;
  rcCalcBounds(g.vertices.data(), nverts, cfg.bmin, cfg.bmax);
  // Recast rounds surface heights up to whole cells above the grid's base. With the base a hair
  // above a multiple of the cell height, a floor at a round height lands a millimetre above it,
  // not a whole cell (as float error in the division would otherwise have it now and then).
  cfg.bmin[1] = std::floor((cfg.bmin[1] - cfg.ch) / cfg.ch) * cfg.ch + 0.001f;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  if (static_cast<long long>(cfg.width) * cfg.height > kMaximumCells || cfg.width <= 0 || cfg.height <= 0) {
    error = "the navigation-static geometry is too large for its cell size";
    return false;
  }

  Heightfield solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    error = "out of memory for the heightfield";
    return false;
  }
  std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.vertices.data(), nverts, g.indices.data(), ntris, areas.data());
  const int threads = navBuildThreads();
  if (!rasteriseTriangles(g.vertices.data(), g.indices.data(), areas.data(), ntris, *solid, cfg.walkableClimb, threads)) {
    error = "the triangles could not be rasterised";
    return false;
  }
  filterWalkableSpans(cfg.walkableHeight, cfg.walkableClimb, *solid, threads);

  CompactHeightfield chf(rcAllocCompactHeightfield());
  if (!chf || !buildCompactHeightfield(cfg.walkableHeight, cfg.walkableClimb, *solid, *chf, threads)) {
    error = "the compact heightfield could not be built";
    return false;
  }
  solid.reset();
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    error = "the walkable regions could not be built";
    return false;
  }
  ContourSet contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    error = "the region contours could not be built";
    return false;
  }
  PolyMesh pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) {
    error = "the polygon mesh could not be built";
    return false;
  }
  PolyMeshDetail dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    error = "the detail mesh could not be built";
    return false;
  }
  if (pmesh->npolys == 0) {
    error = "no walkable ground was found";
    return false;
  }
  for (int i = 0; i < pmesh->npolys; ++i) {
    pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->areas[i] = 0;
  }

  dtNavMeshCreateParams p{};
  p.verts = pmesh->verts;
  p.vertCount = pmesh->nverts;
  p.polys = pmesh->polys;
  p.polyAreas = pmesh->areas;
  p.polyFlags = pmesh->flags;
  p.polyCount = pmesh->npolys;
  p.nvp = pmesh->nvp;
  p.detailMeshes = dmesh->meshes;
  p.detailVerts = dmesh->verts;
  p.detailVertsCount = dmesh->nverts;
  p.detailTris = dmesh->tris;
  p.detailTriCount = dmesh->ntris;
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentClimb;
  rcVcopy(p.bmin, pmesh->bmin);
  rcVcopy(p.bmax, pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  if (!dtCreateNavMeshData(&p, &data, &size)) {
    error = "the navigation mesh data could not be made (too many vertices for one mesh?)";
    return false;
  }
  return true;
}

}  // namespace engine
