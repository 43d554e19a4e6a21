// The navigation world: building the mesh from the scene, queries, and the Navigation phase.
#include "engine/nav/nav_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/data/fields.h"
#include "engine/data/mesh.h"
#include "engine/nav/nav_internal.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_settings.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"

namespace engine {

namespace {

constexpr int kQueryNodes = 4096;
// Agents the crowd has room for at first (a level has about a dozen), and the most it grows to.
// The crowd walks every place it has room for each step, used or not: room it does not need costs.
constexpr int kFirstCrowd = 16;
constexpr int kMaximumAgents = 128;
constexpr float kMaximumAgentRadius = 2.0f;
constexpr int kMaximumPath = 1024;
const Vec3 kPathExtents{2, 4, 2};

float clampSetting(float v, float lo, float hi, const char* name) {
  if (v >= lo && v <= hi) return v;
  float c = std::isfinite(v) ? clamp(v, lo, hi) : lo;
  log::warn("Navigation setting \"{}\" = {} is outside {}..{}; {} is used", name, v, lo, hi, c);
  return c;
}

// A crowd on `mesh` with room for `capacity` agents and the game's steering; null when out of
// memory.
std::unique_ptr<dtCrowd, NavWorld::Impl::FreeCrowd> makeCrowd(int capacity, dtNavMesh* mesh) {
  std::unique_ptr<dtCrowd, NavWorld::Impl::FreeCrowd> crowd(dtAllocCrowd());
  if (!crowd || !crowd->init(capacity, kMaximumAgentRadius, mesh)) return nullptr;
  // Steering around other agents: a modest sampling keeps each agent's step cheap.
  dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 2;
  crowd->setObstacleAvoidanceParams(0, &avoid);
  return crowd;
}

}  // namespace

// ---------------------------------------------------------------- geometry and settings

void NavGeometry::addTriangle(Vec3 a, Vec3 b, Vec3 c) {
  int base = static_cast<int>(vertices.size() / 3);
  for (Vec3 p : {a, b, c}) vertices.insert(vertices.end(), {p.x, p.y, p.z});
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

void NavGeometry::addMesh(const Mesh& mesh, const Mat4& toWorld) {
  int base = static_cast<int>(vertices.size() / 3);
  for (Vec3 p : mesh.positions) {
    Vec3 w = toWorld.multiplyPoint3x4(p);
    vertices.insert(vertices.end(), {w.x, w.y, w.z});
  }
  std::size_t n = mesh.indices.size() / 3 * 3;
  for (std::size_t i = 0; i < n; i += 3) {
    std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    if (a >= mesh.positions.size() || b >= mesh.positions.size() || c >= mesh.positions.size()) {
      log::warnOnce("nav mesh index", "A navigation-static mesh has an index past its vertices; that triangle is left out");
      continue;
    }
    indices.insert(indices.end(), {base + static_cast<int>(a), base + static_cast<int>(b), base + static_cast<int>(c)});
  }
}

void NavGeometry::addBox(const Mat4& toWorld, Vec3 center, Vec3 size) {
  static const std::shared_ptr<Mesh> cube = Mesh::cube();
  Mat4 local = toWorld * Mat4::trs(center, Quat::identity(), size);
  addMesh(*cube, local);
}

float NavPath::length() const {
  float l = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) l += distance(corners[i - 1], corners[i]);
  return l;
}

NavBuildSettings NavMeshSettings::settings() const {
  NavBuildSettings s;
  s.agentRadius = clampSetting(agentRadius, 0, 5, "agentRadius");
  s.agentHeight = clampSetting(agentHeight, 0.1f, 10, "agentHeight");
  s.agentClimb = clampSetting(agentClimb, 0, 5, "agentClimb");
  s.agentSlope = clampSetting(agentSlope, 0, 89, "agentSlope");
  s.cellSize = clampSetting(cellSize, 0.05f, 1, "cellSize");
  return s;
}

void NavMeshSettings::fields(Fields& f) {
  f("agentRadius", agentRadius);
  f("agentHeight", agentHeight);
  f("agentClimb", agentClimb);
  f("agentSlope", agentSlope);
  f("cellSize", cellSize);
}

// ---------------------------------------------------------------- the world

NavWorld::NavWorld(Runtime& runtime) : runtime_(runtime), impl_(std::make_unique<Impl>()) {
  navigationHook_ = runtime_.addPhaseHook(Phase::Navigation, [this] { step(runtime_.time().delta()); });
  builtHook_ = runtime_.addSceneHook(SceneEvent::Built, [this] { buildFromScene(); });
}

NavWorld::~NavWorld() {
  runtime_.removePhaseHook(navigationHook_);
  runtime_.removeSceneHook(builtHook_);
  for (NavMeshAgent* a : impl_->agents) {
    a->crowdIndex_ = -1;
    a->world_ = nullptr;
  }
}

NavWorld& NavWorld::of(Runtime& runtime) { return runtime.attachment<NavWorld>(); }

bool NavWorld::buildFromScene() {
  impl_->built = true;
  NavGeometry g;
  for (Object* o : runtime_.allObjects()) {
    if (!o->activeInHierarchy() || !o->isNavigationStatic()) continue;
    const Mat4& toWorld = o->transform().localToWorld();
    for (BoxCollider* b : o->getComponents<BoxCollider>())
      if (b->enabled() && !b->isTrigger) g.addBox(toWorld, b->center, b->size);
    for (MeshCollider* m : o->getComponents<MeshCollider>())
      if (m->enabled() && !m->isTrigger && m->mesh) g.addMesh(*m->mesh, toWorld);
  }
  for (auto& source : sources_) source(runtime_, g);
  NavMeshSettings* s = runtime_.findObjectOfType<NavMeshSettings>();
  if (g.empty()) {
    clear();
    log::info("The scene has no navigation-static geometry; it has no navigation mesh");
    return false;
  }
  const NavBuildSettings settings = s ? s->settings() : NavBuildSettings{};
  const std::uint64_t hash = hashOf(g, settings);
  if (loadStored(settings, hash)) return true;
  return buildHashed(g, settings, hash);
}

void NavWorld::clear() {
  for (NavMeshAgent* a : impl_->agents) a->crowdIndex_ = -1;
  impl_->crowd.reset();
  impl_->everySlot.clear();
  impl_->standing.clear();
  impl_->placed.clear();
  impl_->sights.clear();
  impl_->owedWalls.clear();
  impl_->edges.clear();
  impl_->query.reset();
  impl_->mesh.reset();
  impl_->bounds.clear();
  impl_->cells.clear();
  impl_->cellLeaves.clear();
  impl_->firstLink.clear();
  impl_->forgetAnswers();
  impl_->polygons = 0;
  impl_->meshBytes.clear();
  origin_ = MeshOrigin::None;
  hash_ = 0;
}

bool NavWorld::build(const NavGeometry& geometry, const NavBuildSettings& settings) {
  return buildHashed(geometry, settings, hashOf(geometry, settings));
}

bool NavWorld::buildHashed(const NavGeometry& geometry, const NavBuildSettings& settings, std::uint64_t hash) {
  clear();
  impl_->built = true;
  settings_ = settings;
  unsigned char* data = nullptr;
  int size = 0;
  std::string error;
  if (!buildNavMeshData(geometry, settings, data, size, error)) {
    log::error("The navigation mesh could not be built: {}", error);
    return false;
  }
  impl_->meshBytes.assign(data, data + size);
  if (!adopt(data, size)) {
    impl_->meshBytes.clear();
    return false;
  }
  origin_ = MeshOrigin::Built;
  hash_ = hash;
  return true;
}

bool NavWorld::adopt(unsigned char* data, int size) {
  std::unique_ptr<dtNavMesh, Impl::FreeMesh> mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    log::error("The navigation mesh could not be built: Detour refused its data");
    return false;
  }
  std::unique_ptr<dtNavMeshQuery, Impl::FreeQuery> query(dtAllocNavMeshQuery());
  auto crowd = makeCrowd(kFirstCrowd, mesh.get());
  if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes)) || !crowd) {
    log::error("The navigation mesh could not be built: out of memory for its queries");
    return false;
  }

  const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh.get())->getTile(0);
  impl_->polygons = tile && tile->header ? tile->header->polyCount : 0;
  impl_->mesh = std::move(mesh);
  impl_->measureBounds();
  impl_->buildGrid();
  impl_->buildGraph();
  impl_->forgetAnswers();
  impl_->query = std::move(query);
  impl_->crowd = std::move(crowd);
  impl_->everySlot.clear();
  impl_->crowdRoom = kFirstCrowd;
  impl_->standing.clear();
  impl_->placed.clear();
  impl_->sights.clear();
  impl_->owedWalls.clear();
  impl_->edges.clear();
  // Agents already enabled (kept across the load, or enabled before the build) attach now.
  for (NavMeshAgent* a : impl_->agents) {
    a->attach();
    if (a->hasDestination_ && a->crowdIndex_ >= 0) a->request(a->requested_);
  }
  return true;
}

// The crowd is full: one with twice the room takes its place, and the agents of the old one attach
// to it where they stand and head for their destinations again (as after a rebuild).
bool NavWorld::growCrowd() {
  Impl& w = *impl_;
  if (!w.crowd || w.crowdRoom >= kMaximumAgents) return false;
  const int room = std::min(w.crowdRoom * 2, kMaximumAgents);
  auto crowd = makeCrowd(room, w.mesh.get());
  if (!crowd) return false;
  std::vector<NavMeshAgent*> attached;
  for (NavMeshAgent* a : w.agents)
    if (a->crowdIndex_ >= 0) attached.push_back(a), a->crowdIndex_ = -1;
  w.crowd = std::move(crowd);
  w.everySlot.clear();
  w.crowdRoom = room;
  w.standing.clear();
  w.placed.clear();
  w.sights.clear();
  w.owedWalls.clear();
  for (NavMeshAgent* a : attached) {
    a->attach();
    if (a->hasDestination_ && a->crowdIndex_ >= 0) a->request(a->requested_);
  }
  return true;
}

bool NavWorld::hasMesh() const { return impl_->mesh != nullptr; }
int NavWorld::polygonCount() const { return impl_->polygons; }

// ---------------------------------------------------------------- queries

void NavWorld::Impl::measureBounds() {
  // A centimetre of padding keeps the boxes holding every point the mesh's closest-point search
  // can return, rounding included.
  constexpr float kPad = 0.01f;
  bounds.clear();
  const dtMeshTile* tile = mesh ? static_cast<const dtNavMesh*>(mesh.get())->getTile(0) : nullptr;
  if (!tile || !tile->header) return;
  bounds.resize(static_cast<std::size_t>(tile->header->polyCount));
  for (int i = 0; i < tile->header->polyCount; ++i) {
    const dtPoly& poly = tile->polys[i];
    Vec3 lo = toVec3(&tile->verts[poly.verts[0] * 3]), hi = lo;
    auto grow = [&](const float* v) {
      lo = {std::min(lo.x, v[0]), std::min(lo.y, v[1]), std::min(lo.z, v[2])};
      hi = {std::max(hi.x, v[0]), std::max(hi.y, v[1]), std::max(hi.z, v[2])};
    };
    for (int j = 1; j < poly.vertCount; ++j) grow(&tile->verts[poly.verts[j] * 3]);
    if (tile->detailMeshes && poly.getType() == DT_POLYTYPE_GROUND && i < tile->header->detailMeshCount) {
      const dtPolyDetail& detail = tile->detailMeshes[i];
      for (unsigned j = 0; j < detail.vertCount; ++j) grow(&tile->detailVerts[(detail.vertBase + j) * 3]);
    }
    bounds[static_cast<std::size_t>(i)] = {lo - Vec3{kPad, kPad, kPad}, hi + Vec3{kPad, kPad, kPad}};
  }
}

void NavWorld::Impl::buildGrid() {
  cells.clear();
  cellLeaves.clear();
  gridColumns = gridRows = 0;
  const dtMeshTile* tile = mesh ? static_cast<const dtNavMesh*>(mesh.get())->getTile(0) : nullptr;
  if (!tile || !tile->header || !tile->bvTree || tile->header->bvNodeCount <= 0) return;
  const dtMeshHeader& h = *tile->header;
  std::vector<Leaf> leaves;  // in the tree's order
  for (int i = 0; i < h.bvNodeCount; ++i) {
    const dtBVNode& node = tile->bvTree[i];
    if (node.i < 0) continue;
    Leaf leaf;
    std::memcpy(leaf.lo, node.bmin, sizeof leaf.lo);
    std::memcpy(leaf.hi, node.bmax, sizeof leaf.hi);
    leaf.poly = node.i;
    leaf.rank = static_cast<int>(leaves.size());
    leaves.push_back(leaf);
  }
  if (leaves.size() >= 0x8000) return;  // ranks and indices are packed in 16 bits each below
  // Cells of about two metres: a query of the monster or the bot covers one to four of them.
  gridShift = 0;
  while (gridShift < 15 && static_cast<float>(1 << (gridShift + 1)) <= 2 * h.bvQuantFactor) ++gridShift;
  int maxX = 0, maxZ = 0;
  for (const Leaf& l : leaves) maxX = std::max<int>(maxX, l.hi[0]), maxZ = std::max<int>(maxZ, l.hi[2]);
  gridColumns = (maxX >> gridShift) + 1;
  gridRows = (maxZ >> gridShift) + 1;
  std::vector<int> counts(static_cast<std::size_t>(gridColumns * gridRows), 0);
  auto each = [&](const Leaf& l, auto&& f) {
    for (int z = l.lo[2] >> gridShift; z <= l.hi[2] >> gridShift; ++z)
      for (int x = l.lo[0] >> gridShift; x <= l.hi[0] >> gridShift; ++x) f(z * gridColumns + x);
  };
  for (const Leaf& l : leaves) each(l, [&](int c) { ++counts[static_cast<std::size_t>(c)]; });
  cells.resize(counts.size());
  int first = 0;
  for (std::size_t c = 0; c < cells.size(); ++c) cells[c].first = first, first += counts[c];
  cellLeaves.resize(static_cast<std::size_t>(first));
  for (const Leaf& l : leaves)
    each(l, [&](int c) {
      Cell& cell = cells[static_cast<std::size_t>(c)];
      cellLeaves[static_cast<std::size_t>(cell.first + cell.count++)] = l;
    });
}

bool NavWorld::Impl::gridPolygons(Vec3 p, Vec3 halfExtents, dtPolyRef* polys, int& count, int room) const {
  count = 0;
  if (cells.empty()) return false;
  const dtNavMesh& nav = *mesh;
  const dtMeshTile* tile = nav.getTile(0);
  const dtMeshHeader& h = *tile->header;
  // The box and the tiles it reaches, worked out as the mesh's search does.
  const Float3 lo(p - halfExtents), hi(p + halfExtents);
  int tx0, tz0, tx1, tz1;
  nav.calcTileLoc(lo, &tx0, &tz0);
  nav.calcTileLoc(hi, &tx1, &tz1);
  if (h.x < tx0 || h.x > tx1 || h.y < tz0 || h.y > tz1) return true;  // the box misses the tile
  unsigned short qlo[3], qhi[3];
  for (int k = 0; k < 3; ++k) {
    const float a = clamp(lo[k], h.bmin[k], h.bmax[k]) - h.bmin[k];
    const float b = clamp(hi[k], h.bmin[k], h.bmax[k]) - h.bmin[k];
    qlo[k] = static_cast<unsigned short>(static_cast<unsigned short>(h.bvQuantFactor * a) & 0xfffe);
    qhi[k] = static_cast<unsigned short>(static_cast<unsigned short>(h.bvQuantFactor * b + 1) | 1);
  }
  const int x0 = qlo[0] >> gridShift, z0 = qlo[2] >> gridShift;
  const int x1 = std::min(qhi[0] >> gridShift, gridColumns - 1), z1 = std::min(qhi[2] >> gridShift, gridRows - 1);
  if ((x1 - x0 + 1) * (z1 - z0 + 1) > 9) return false;  // a wide box: the tree is as quick
  int found[256];  // ranks
  int n = 0;
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      const Cell& cell = cells[static_cast<std::size_t>(z * gridColumns + x)];
      for (const Leaf* l = &cellLeaves[static_cast<std::size_t>(cell.first)], *end = l + cell.count; l < end; ++l) {
        // Tested without branches (most polygons of a cell are on other floors: a guess would
        // often be wrong). A polygon over several of the box's cells is taken in the first only.
        const bool apart = (qlo[0] > l->hi[0]) | (qhi[0] < l->lo[0]) | (qlo[1] > l->hi[1]) | (qhi[1] < l->lo[1]) |
                           (qlo[2] > l->hi[2]) | (qhi[2] < l->lo[2]) |
                           (std::max(x0, l->lo[0] >> gridShift) != x) | (std::max(z0, l->lo[2] >> gridShift) != z);
        if (apart) continue;
        // The filter's test (its include and exclude flags), as the search applies it.
        const unsigned short flags = tile->polys[l->poly].flags;
        if ((flags & filter.getIncludeFlags()) == 0 || (flags & filter.getExcludeFlags()) != 0) continue;
        if (n == static_cast<int>(std::size(found))) return false;
        found[n++] = l->rank << 16 | l->poly;
      }
    }
  // In the tree's order (a cell's list is in it already; several cells' lists are merged here).
  if (x1 > x0 || z1 > z0) std::sort(found, found + n);
  count = std::min(n, room);
  const dtPolyRef base = nav.getPolyRefBase(tile);
  for (int i = 0; i < count; ++i) polys[i] = base | static_cast<dtPolyRef>(found[i] & 0xffff);
  return true;
}

void NavWorld::Impl::buildGraph() {
  firstLink.clear();
  links.clear();
  area.clear();
  passes.clear();
  nodes.clear();
  const dtNavMesh* nav = mesh.get();
  const dtMeshTile* tile = nav ? nav->getTile(0) : nullptr;
  if (!tile || !tile->header || tile->header->offMeshConCount > 0 || nav->getMaxTiles() != 1) return;
  const int n = tile->header->polyCount;
  for (int i = 0; i < n; ++i) {
    const dtPoly& poly = tile->polys[i];
    firstLink.push_back(static_cast<int>(links.size()));
    area.push_back(poly.getArea());
    passes.push_back((poly.flags & filter.getIncludeFlags()) != 0 && (poly.flags & filter.getExcludeFlags()) == 0);
    for (unsigned l = poly.firstLink; l != DT_NULL_LINK; l = tile->links[l].next) {
      const dtLink& link = tile->links[l];
      if (link.side != 0xff) return firstLink.clear();  // a tile's border: not a single-tile mesh
      Link out{-1, {0, 0, 0}, 0, 0};
      if (link.ref) {
        out.to = static_cast<int>(nav->decodePolyIdPoly(link.ref));
        // The edge of the first link to that neighbour, as the search's own edge lookup finds it.
        const dtLink* first = &link;
        for (unsigned k = poly.firstLink; k != DT_NULL_LINK; k = tile->links[k].next)
          if (tile->links[k].ref == link.ref) {
            first = &tile->links[k];
            break;
          }
        out.left = poly.verts[first->edge];
        out.right = poly.verts[(first->edge + 1) % static_cast<int>(poly.vertCount)];
        const float* left = &tile->verts[out.left * 3];
        const float* right = &tile->verts[out.right * 3];
        for (int k = 0; k < 3; ++k) out.mid[k] = (left[k] + right[k]) * 0.5f;
      }
      links.push_back(out);
    }
  }
  firstLink.push_back(static_cast<int>(links.size()));
  nodes.assign(static_cast<std::size_t>(n), Node{});
  open.reserve(static_cast<std::size_t>(n));
  visits = 0;
}

bool NavWorld::Impl::findCorridor(dtPolyRef startRef, dtPolyRef endRef, Vec3 start, Vec3 end, dtPolyRef* path, int& count,
                                  int room) const {
  count = 0;
  if (firstLink.empty() || !mesh->isValidPolyRef(startRef) || !mesh->isValidPolyRef(endRef)) return false;
  if (startRef == endRef) {
    path[0] = startRef;
    count = 1;
    return true;
  }
  constexpr float kHeuristicScale = 0.999f;  // the mesh's search weighs the way left a little low
  if (++visits == 0) {
    for (Node& node : nodes) node.visit = 0;
    visits = 1;
  }
  const int first = static_cast<int>(mesh->decodePolyIdPoly(startRef));
  const int last = static_cast<int>(mesh->decodePolyIdPoly(endRef));
  const Float3 endPos(end);
  open.clear();
  // The open list's heap, moved as the mesh's search moves its own (so ties come out alike).
  // Each node knows its place in the heap, so a node whose total fell is found without a search.
  auto place = [&](int i, int id) {
    open[static_cast<std::size_t>(i)] = id;
    nodes[static_cast<std::size_t>(id)].heapAt = i;
  };
  auto up = [&](int i, int id) {
    int parent = (i - 1) / 2;
    while (i > 0 && nodes[static_cast<std::size_t>(open[static_cast<std::size_t>(parent)])].total > nodes[static_cast<std::size_t>(id)].total) {
      place(i, open[static_cast<std::size_t>(parent)]);
      i = parent;
      parent = (i - 1) / 2;
    }
    place(i, id);
  };
  auto down = [&](int i, int id) {
    const int size = static_cast<int>(open.size());
    int child = i * 2 + 1;
    while (child < size) {
      if (child + 1 < size && nodes[static_cast<std::size_t>(open[static_cast<std::size_t>(child)])].total >
                                  nodes[static_cast<std::size_t>(open[static_cast<std::size_t>(child + 1)])].total)
        ++child;
      place(i, open[static_cast<std::size_t>(child)]);
      i = child;
      child = i * 2 + 1;
    }
    up(i, id);
  };
  auto push = [&](int id) {
    open.push_back(id);
    up(static_cast<int>(open.size()) - 1, id);
  };
  auto pop = [&]() {
    const int top = open[0];
    const int moved = open.back();
    open.pop_back();
    if (!open.empty()) down(0, moved);
    return top;
  };

  Node& startNode = nodes[static_cast<std::size_t>(first)];
  startNode = Node{};
  dtVcopy(startNode.pos, Float3(start));
  startNode.parent = -1;
  startNode.cost = 0;
  startNode.total = dtVdist(startNode.pos, endPos) * kHeuristicScale;
  startNode.visit = visits;
  startNode.flags = 1;
  push(first);
  int best = first;
  float bestHeuristic = startNode.total;
  while (!open.empty()) {
    const int at = pop();
    Node& here = nodes[static_cast<std::size_t>(at)];
    here.flags = static_cast<unsigned char>((here.flags & ~1) | 2);
    if (at == last) {
      best = at;
      break;
    }
    const int parent = here.parent;
    for (int l = firstLink[static_cast<std::size_t>(at)]; l < firstLink[static_cast<std::size_t>(at) + 1]; ++l) {
      const Link& link = links[static_cast<std::size_t>(l)];
      const int next = link.to;
      if (next < 0 || next == parent || !passes[static_cast<std::size_t>(next)]) continue;
      Node& there = nodes[static_cast<std::size_t>(next)];
      if (there.visit != visits) {
        there.visit = visits;
        there.flags = 0;
        dtVcopy(there.pos, link.mid);
      }
      float cost, heuristic;
      const float step = dtVdist(here.pos, there.pos) * filter.getAreaCost(area[static_cast<std::size_t>(at)]);
      if (next == last) {
        const float toEnd = dtVdist(there.pos, endPos) * filter.getAreaCost(area[static_cast<std::size_t>(next)]);
        cost = here.cost + step + toEnd;
        heuristic = 0;
      } else {
        cost = here.cost + step;
        heuristic = dtVdist(there.pos, endPos) * kHeuristicScale;
      }
      const float total = cost + heuristic;
      if ((there.flags & 1) && total >= there.total) continue;
      if ((there.flags & 2) && total >= there.total) continue;
      there.parent = at;
      there.flags = static_cast<unsigned char>(there.flags & ~2);
      there.cost = cost;
      there.total = total;
      if (there.flags & 1) {
        up(there.heapAt, next);
      } else {
        there.flags |= 1;
        push(next);
      }
      if (heuristic < bestHeuristic) {
        bestHeuristic = heuristic;
        best = next;
      }
    }
  }
  // The corridor back from the best polygon reached, its first `room` polygons kept.
  int length = 0;
  for (int id = best; id >= 0; id = nodes[static_cast<std::size_t>(id)].parent) ++length;
  int id = best;
  int write = length;
  for (; write > room; --write) id = nodes[static_cast<std::size_t>(id)].parent;
  const dtNavMesh& nav = *mesh;
  const dtPolyRef base = nav.getPolyRefBase(nav.getTile(0));
  for (int i = write - 1; i >= 0; --i) {
    path[i] = base | static_cast<dtPolyRef>(id);
    id = nodes[static_cast<std::size_t>(id)].parent;
  }
  count = std::min(length, room);
  return true;
}

bool NavWorld::Impl::nearest(Vec3 p, Vec3 halfExtents, dtPolyRef& ref, Vec3& point) const {
  if (!query) return false;
  ++asked;
  for (Answer& a : answers)
    if (a.used >= 0 && std::memcmp(&a.p, &p, sizeof p) == 0 && std::memcmp(&a.halfExtents, &halfExtents, sizeof p) == 0) {
      a.used = asked;
      if (a.found) ref = a.ref, point = a.point;
      return a.found;
    }
  Answer& slot = answers[answers[0].used <= answers[1].used ? 0 : 1];
  slot.found = search(p, halfExtents, slot.ref, slot.point);
  slot.p = p;
  slot.halfExtents = halfExtents;
  slot.used = asked;
  if (slot.found) ref = slot.ref, point = slot.point;
  return slot.found;
}

namespace {
// The nearest mesh point among the polygons the box lists (NavWorld::Impl::search).
bool nearestInBox(const NavWorld::Impl& m, Vec3 p, Vec3 halfExtents, dtPolyRef& ref, Vec3& point) {
  constexpr int kMaximumPolys = 128;
  dtPolyRef polys[kMaximumPolys];
  int count = 0;
  Float3 center(p), extents(halfExtents);
  if (!std::isfinite(p.x + p.y + p.z) || !std::isfinite(halfExtents.x + halfExtents.y + halfExtents.z)) return false;
  if (!m.gridPolygons(p, halfExtents, polys, count, kMaximumPolys) &&
      dtStatusFailed(m.query->queryPolygons(center, extents, &m.filter, polys, &count, kMaximumPolys)))
    return false;
  // The polygons by how near their boxes are, nearest first: once a box is farther than the best
  // point so far, so are all the rest, and nothing in them can be nearer. Of equally near points
  // the one of the polygon listed first is kept, as a walk down the list would keep it.
  struct Candidate {
    float gap;  // squared distance to the polygon's box (0 inside it)
    int at;     // its place in the list
  };
  Candidate order[kMaximumPolys];
  for (int i = 0; i < count; ++i) {
    const unsigned index = m.mesh->decodePolyIdPoly(polys[i]);
    float gap = 0;
    if (index < m.bounds.size()) {
      const NavWorld::Impl::Bounds& b = m.bounds[index];
      const float gx = std::max({b.lo.x - p.x, p.x - b.hi.x, 0.0f});
      const float gy = std::max({b.lo.y - p.y, p.y - b.hi.y, 0.0f});
      const float gz = std::max({b.lo.z - p.z, p.z - b.hi.z, 0.0f});
      gap = gx * gx + gy * gy + gz * gz;
    }
    int j = i;
    for (; j > 0 && order[j - 1].gap > gap; --j) order[j] = order[j - 1];
    order[j] = {gap, i};
  }
  float best = -1;
  int bestAt = count;
  for (int k = 0; k < count; ++k) {
    if (best >= 0 && order[k].gap > best) break;
    const int i = order[k].at;
    Float3 closest;
    if (dtStatusFailed(m.query->closestPointOnPoly(polys[i], center, closest, nullptr))) continue;
    const float d = sqrDistance(toVec3(closest), p);
    if (best < 0 || d < best || (d == best && i < bestAt)) {
      best = d;
      bestAt = i;
      ref = polys[i];
      point = toVec3(closest);
    }
  }
  return best >= 0;
}
}  // namespace

bool NavWorld::Impl::search(Vec3 p, Vec3 halfExtents, dtPolyRef& ref, Vec3& point) const {
  // Most questions are of points on the mesh or just by it (where the player, a monster or a
  // place stands): a box half a metre across holds the answer then, among a handful of polygons
  // instead of the dozens a wide box lists. An answer within that small box's reach is the wide
  // box's answer too: a polygon holding a point as near reaches into the small box, so it is
  // listed there as well, in the same order as in the wide box's list (the mesh's order), and
  // the small list holds nothing the wide one does not.
  constexpr float kNear = 0.25f;  // m: half the small box's side
  const float near = std::min({kNear, halfExtents.x, halfExtents.y, halfExtents.z});
  if (near < halfExtents.x || near < halfExtents.y || near < halfExtents.z) {
    if (nearestInBox(*this, p, {near, near, near}, ref, point) && sqrDistance(point, p) <= near * near) return true;
  }
  return nearestInBox(*this, p, halfExtents, ref, point);
}

bool NavWorld::samplePosition(Vec3 point, float maxDistance, NavMeshHit& hit) const {
  if (!(maxDistance > 0) || !std::isfinite(point.x + point.y + point.z)) return false;
  float r = std::min(maxDistance, 1000.0f);
  dtPolyRef ref = 0;
  Vec3 at;
  if (!impl_->nearest(point, {r, r, r}, ref, at)) return false;
  float d = distance(at, point);
  if (d > maxDistance) return false;
  hit.position = at;
  hit.distance = d;
  return true;
}

bool NavWorld::isOnMesh(Vec3 point, float tolerance) const {
  NavMeshHit hit;
  return samplePosition(point, std::max(tolerance, 1e-4f), hit);
}

bool NavWorld::calculatePath(Vec3 from, Vec3 to, NavPath& path) const {
  path = NavPath{};
  dtPolyRef startRef = 0, endRef = 0;
  Vec3 start, end;
  if (!impl_->nearest(from, kPathExtents, startRef, start) || !impl_->nearest(to, kPathExtents, endRef, end)) return false;
  dtPolyRef polys[kMaximumPath];
  int count = 0;
  dtNavMeshQuery& q = *impl_->query;
  if (!impl_->findCorridor(startRef, endRef, start, end, polys, count, kMaximumPath)) {
    dtStatus status = q.findPath(startRef, endRef, Float3(start), Float3(end), &impl_->filter, polys, &count, kMaximumPath);
    if (dtStatusFailed(status)) return false;
  }
  if (count == 0) return false;
  Float3 last(end);
  bool partial = polys[count - 1] != endRef;
  if (partial) q.closestPointOnPoly(polys[count - 1], Float3(end), last, nullptr);
  float corners[kMaximumPath * 3];
  int ncorners = 0;
  ncorners = impl_->straightPath(Float3(start), last, polys, count, corners, nullptr, nullptr, kMaximumPath);
  if (ncorners < 0 &&
      dtStatusFailed(q.findStraightPath(Float3(start), last, polys, count, corners, nullptr, nullptr, &ncorners, kMaximumPath)))
    return false;
  path.corners.reserve(static_cast<std::size_t>(ncorners));
  for (int i = 0; i < ncorners; ++i) path.corners.push_back(toVec3(&corners[i * 3]));
  path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  return true;
}

// ---------------------------------------------------------------- agents

void NavWorld::addAgent(NavMeshAgent& agent) {
  if (std::find(impl_->agents.begin(), impl_->agents.end(), &agent) == impl_->agents.end()) impl_->agents.push_back(&agent);
}

void NavWorld::removeAgent(NavMeshAgent& agent) {
  auto& list = impl_->agents;
  list.erase(std::remove(list.begin(), list.end(), &agent), list.end());
}

// An agent steers round others only while one is within its reach: with nobody there, the
// crowd's sampling of velocities would weigh only the walls, which the path already keeps to
// (its corners lie inside the mesh, and each move slides along the mesh's edge), so the agent
// walks its path straight. The same for an agent held still: every velocity it could take is 0.
// Who is within reach is decided as the crowd finds neighbours, from where the agents stand
// before the step: across within the agent's collision range, and less than half their heights
// apart up or down.
void NavWorld::Impl::gatherLive() {
  if (everySlot.empty()) {
    const int n = crowd->getAgentCount();
    for (int i = 0; i < n; ++i) everySlot.push_back(crowd->getEditableAgent(i));
  }
  slots.assign(everySlot.size(), nullptr);
  live.clear();
  for (std::size_t i = 0; i < everySlot.size(); ++i) {
    dtCrowdAgent* a = everySlot[i];
    if (a && a->active) slots[i] = a, live.push_back(static_cast<int>(i));
  }
}

void NavWorld::Impl::steerOnlyWhereOthersAre() {
  for (int i : live) {
    dtCrowdAgent* a = slots[static_cast<std::size_t>(i)];
    bool others = false;
    const float reach = a->params.collisionQueryRange * a->params.collisionQueryRange;
    for (std::size_t k = 0; k < live.size() && !others && a->params.maxSpeed > 0; ++k) {
      const int j = live[k];
      if (j == i) continue;
      const dtCrowdAgent* b = slots[static_cast<std::size_t>(j)];
      const float dx = b->npos[0] - a->npos[0], dy = b->npos[1] - a->npos[1], dz = b->npos[2] - a->npos[2];
      others = std::fabs(dy) < (a->params.height + b->params.height) * 0.5f && dx * dx + dz * dz <= reach;
    }
    if (!others) a->params.updateFlags &= static_cast<unsigned char>(~(DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION));
  }
}

// The crowd's visibility optimisation casts a ray from the agent to the corner after its next
// one every step, to cut the corridor short when that corner can be seen. The corners come from
// pulling the corridor tight, so the ray finds a shortcut only where the corridor itself goes the
// long way round; that shows when the corner is new (the agent passed one, or has a new path),
// or seldom otherwise as the agent walks on. Looking a few times a second finds the same
// shortcuts a few frames later at most.
void NavWorld::Impl::lookAheadNowAndThen(float dt) {
  constexpr float kLookEvery = 0.25f;  // s
  sights.resize(slots.size());
  for (int i : live) {
    dtCrowdAgent* a = slots[static_cast<std::size_t>(i)];
    Sight& s = sights[static_cast<std::size_t>(i)];
    if (s.who != a->params.userData) s = {a->params.userData, {0, 0, 0}, kLookEvery};
    s.since += dt;
    if (a->ncorners == 0) continue;  // no corners yet: the crowd looks once it has them
    const float* corner = &a->cornerVerts[std::min(1, a->ncorners - 1) * 3];
    if (s.since >= kLookEvery || std::memcmp(corner, s.corner, sizeof s.corner) != 0) {
      dtVcopy(s.corner, corner);
      s.since = 0;
      continue;
    }
    a->params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OPTIMIZE_VIS);
  }
}

namespace {

constexpr float kStandStill = 1e-3f;     // m: an agent within this of where it came to stand stands
constexpr float kStandSpeed = 0.01f;     // m/s: and is this slow
constexpr float kRestAfter = 0.5f;       // s: standing so this long, it may rest
constexpr float kRestMargin = 1.0f;      // m: beyond the larger collision range of two agents

}  // namespace

// An agent that has stood still (and been asked nothing new) for a while, with every agent that
// could steer round it or push it also standing so, changes nothing by taking part in a step:
// the crowd would find it the same velocity of nearly nothing, step after step (three rats round
// one crumb hold each other there). Such agents are left out of the crowd's update, exactly as they
// stand, corridors and all, so that their paths and remaining distances read as before; they
// stand with no velocity. One comes back as soon as it is asked anything (a destination, a speed,
// a stop, a move by other code), or any agent not resting comes within reach of it.
void NavWorld::Impl::restStanding() {
  resting.clear();
  const int n = static_cast<int>(slots.size());
  standing.resize(slots.size());
  auto same = [](const float* a, const float* b) { return std::memcmp(a, b, 3 * sizeof(float)) == 0; };
  for (int i = 0; i < n; ++i) {
    const dtCrowdAgent* a = slots[static_cast<std::size_t>(i)];
    Standing& s = standing[static_cast<std::size_t>(i)];
    const bool holds = a && a->state == DT_CROWDAGENT_STATE_WALKING &&
                       (a->targetState == DT_CROWDAGENT_TARGET_VALID || a->targetState == DT_CROWDAGENT_TARGET_NONE) &&
                       dtVlenSqr(a->vel) < kStandSpeed * kStandSpeed;
    if (holds && s.who == a->params.userData && dtVdistSqr(a->npos, s.at) <= kStandStill * kStandStill &&
        s.speed == a->params.maxSpeed && s.state == a->targetState && s.ref == a->targetRef && same(s.target, a->targetPos))
      continue;
    s = {};
    if (!holds) continue;
    s.who = a->params.userData;
    dtVcopy(s.at, a->npos);
    s.speed = a->params.maxSpeed;
    s.state = a->targetState;
    s.ref = a->targetRef;
    dtVcopy(s.target, a->targetPos);
  }
  auto ready = [&](int i) {
    const Standing& s = standing[static_cast<std::size_t>(i)];
    return s.who != nullptr && s.seconds >= kRestAfter;
  };
  std::vector<int>& candidates = resting;
  restsNow.assign(slots.size(), 0);
  for (int i : live)
    if (ready(i)) candidates.push_back(i), restsNow[static_cast<std::size_t>(i)] = 1;
  // Drop each one with an agent within reach that does not rest, until none has.
  for (bool dropped = true; dropped && !candidates.empty();) {
    dropped = false;
    for (std::size_t k = 0; k < candidates.size(); ++k) {
      const dtCrowdAgent* a = slots[static_cast<std::size_t>(candidates[k])];
      bool near = false;
      for (std::size_t m = 0; m < live.size() && !near; ++m) {
        const int j = live[m];
        if (restsNow[static_cast<std::size_t>(j)]) continue;  // itself, or another resting
        const dtCrowdAgent* b = slots[static_cast<std::size_t>(j)];
        const float reach = std::max(a->params.collisionQueryRange, b->params.collisionQueryRange) + kRestMargin;
        near = dtVdistSqr(a->npos, b->npos) <= reach * reach;
      }
      if (near) {
        restsNow[static_cast<std::size_t>(candidates[k])] = 0;
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(k--));
        dropped = true;
      }
    }
  }
  for (int i : resting) {
    dtCrowdAgent* a = slots[static_cast<std::size_t>(i)];
    dtVset(a->vel, 0, 0, 0);
    dtVset(a->dvel, 0, 0, 0);
    dtVset(a->nvel, 0, 0, 0);
    a->active = false;
  }
}

void NavWorld::Impl::afterRest(float dt) {
  for (int i : resting) slots[static_cast<std::size_t>(i)]->active = true;
  for (std::size_t i = 0; i < standing.size(); ++i) {
    Standing& s = standing[i];
    const dtCrowdAgent* a = slots[i];
    if (!s.who || !a || s.who != a->params.userData || dtVdistSqr(a->npos, s.at) > kStandStill * kStandStill ||
        dtVlenSqr(a->vel) >= kStandSpeed * kStandSpeed) {
      s = {};
      continue;
    }
    s.seconds += dt;
  }
}

void NavWorld::step(float dt) {
  if (!(dt > 0) || !impl_->crowd) return;
  ++impl_->stepCount;
  // Agents may be enabled, disabled or destroyed by hooks run from here: walk a copy (kept, so
  // that a step allocates nothing).
  std::vector<NavMeshAgent*>& agents = impl_->stepping;
  agents.assign(impl_->agents.begin(), impl_->agents.end());
  for (NavMeshAgent* a : agents)
    if (a->crowdIndex_ >= 0) a->beforeStep();
  impl_->gatherLive();
  impl_->planRequests();
  impl_->steerOnlyWhereOthersAre();
  impl_->lookAheadNowAndThen(dt);
  impl_->restStanding();
  impl_->chooseStepped();
  if (!impl_->stepsAll) impl_->crowd->update(dt, nullptr);
  impl_->stepStepped(dt);
  impl_->afterRest(dt);
  for (NavMeshAgent* a : agents)
    if (a->crowdIndex_ >= 0) a->afterStep(dt);
}

}  // namespace engine
