#pragma once
// Inside the navigation world: the Detour mesh, query and crowd. Only engine/nav sources include
// this header; nothing of Recast or Detour leaks into the public ones.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/nav/nav_sampling.h"
#include "engine/nav/nav_world.h"

namespace engine {

struct Float3 {
  float v[3];
  explicit Float3(Vec3 p) : v{p.x, p.y, p.z} {}
  Float3() : v{0, 0, 0} {}
  operator const float*() const { return v; }
  operator float*() { return v; }
};
inline Vec3 toVec3(const float* p) { return {p[0], p[1], p[2]}; }

// Builds Detour's mesh data from triangles (Recast underneath). On success `data` is allocated
// with dtAlloc and owned by the caller (or by the dtNavMesh it is handed to).
bool buildNavMeshData(const NavGeometry& geometry, const NavBuildSettings& settings, unsigned char*& data, int& size,
                      std::string& error);

struct NavWorld::Impl {
  struct FreeMesh {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
  };
  struct FreeQuery {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
  };
  struct FreeCrowd {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
  };

  std::unique_ptr<dtNavMesh, FreeMesh> mesh;
  std::unique_ptr<dtNavMeshQuery, FreeQuery> query;
  std::unique_ptr<dtCrowd, FreeCrowd> crowd;
  int crowdRoom = 0;  // the agents the crowd has room for (it grows when full)
  dtQueryFilter filter;
  std::vector<NavMeshAgent*> agents;  // enabled agents, in the order they were enabled
  std::vector<NavMeshAgent*> stepping;  // the copy of agents a step walks
  // The polygon graph of the mesh for path searches, built once per mesh: per polygon its links
  // in the mesh's order, each with the neighbour and the middle of the edge between them (as
  // the mesh's own search measures them). findCorridor walks it as the mesh's own A* search
  // walks the mesh, step for step (the same costs, the same open list and its order of ties), so
  // its corridor is the one the mesh's search gives, found without the mesh's lookups.
  struct Link {
    int to;         // the neighbour's index in the tile
    float mid[3];   // the middle of the edge between the two
    unsigned short left, right;  // the edge's ends (tile vertices), as the way through it sees them
  };
  struct Node {
    float pos[3];
    float cost, total;
    int parent;          // polygon index; -1 for the start
    int heapAt;          // its place in the open list while open
    unsigned visit = 0;  // the search that last reached it (its other fields hold only then)
    unsigned char flags; // open 1, closed 2
  };
  std::vector<int> firstLink;  // per polygon, into links (one more at the end)
  std::vector<Link> links;
  std::vector<unsigned char> area;  // per polygon: its area, which prices walking it
  std::vector<unsigned char> passes;  // per polygon: whether the filter lets it be walked
  mutable std::vector<Node> nodes;
  mutable std::vector<int> open;  // the open list: a binary heap of polygon indices by total
  mutable unsigned visits = 0;
  void buildGraph();
  // The corridor of polygons from the start to the end (or to the polygon nearest the end when
  // it cannot be reached); false when the graph cannot answer (the caller asks the mesh).
  bool findCorridor(dtPolyRef startRef, dtPolyRef endRef, Vec3 start, Vec3 end, dtPolyRef* path, int& count,
                    int room) const;

  // The edges along a corridor, kept while the corridor stays the same: an agent's corridor
  // changes only when it crosses into another polygon or finds a shortcut, and its corners are
  // pulled from it every step. Also the point its end is pulled to.
  struct Edges {
    std::vector<dtPolyRef> path;  // the corridor they were read for
    std::vector<float> ends;      // per edge from polygon i into i + 1: its left then right end
    int broken = -1;              // the first polygon with no edge into the next; -1: none
    dtPolyRef lastRef = 0;        // the corridor's last polygon and end, and the point pulled to
    float end[3], pulledEnd[3];
    // The funnel from the agent turns at its first corner and starts afresh from there: all it
    // does after that depends on that corner, the edge it lies on and the polygons the funnel's
    // sides last passed, not on where the agent stands. So while the corridor and its end stay,
    // what the funnel added from its first turn on (corners, before equal neighbours are merged)
    // is kept with that turn, and added again while the agent's funnel turns there.
    struct Added {
      float p[3];
      unsigned char flag;
      dtPolyRef ref;
    };
    // A point known to lie inside a polygon seen from above (where the agent's last move along
    // the surface ended): the funnel starts from it as it stands.
    dtPolyRef insideRef = 0;
    float insideAt[3];
    bool turnKept = false;
    float turn[3];
    int turnIndex = 0;
    dtPolyRef turnLeftRef = 0, turnRightRef = 0;
    std::vector<Added> afterTurn;
  };
  // The corridor `path` (`count` polygons, the first holding `start`) pulled straight from `start`
  // to `end`, as the mesh's findStraightPath pulls it (the same corners, flags and polygons, to the
  // bit), read from the graph's edges instead of the mesh's lookups; at most `room` corners. With
  // `kept`, the edges are read from there (and read into it first when the corridor differs).
  // Returns how many, or -1 when the graph cannot say (the caller asks the mesh).
  int straightPath(const float* start, const float* end, const dtPolyRef* path, int count, float* verts,
                   unsigned char* flags, dtPolyRef* refs, int room, Edges* kept = nullptr) const;
  // A corridor's corners ahead of where it stands, as its findCorners gives them (at most `room`);
  // -1 when the graph cannot say.
  int cornersOf(const dtPathCorridor& corridor, float* verts, unsigned char* flags, dtPolyRef* refs, int room,
                Edges* kept = nullptr) const;
  // The point of polygon `index` (of the tile) nearest to `p` when `p` lies outside it seen from
  // above, else `p` itself, as the mesh's closestPointOnPolyBoundary finds it.
  void closestOnBoundary(int index, const float* p, float* closest) const;
  // Per crowd slot, the edges of its agent's corridor.
  mutable std::vector<Edges> edges;
  Edges* edgesOf(int slot) const {
    if (slot < 0) return nullptr;
    if (edges.size() <= static_cast<std::size_t>(slot)) edges.resize(static_cast<std::size_t>(slot) + 1);
    return &edges[static_cast<std::size_t>(slot)];
  }

  // The crowd's slots (null where no agent is) and the slots in use, gathered before each step
  // for the choices below.
  std::vector<dtCrowdAgent*> slots;
  std::vector<int> live;
  std::vector<dtCrowdAgent*> everySlot;  // the crowd's agents, in use or not (they stay where the crowd put them)
  std::vector<unsigned char> restsNow;  // per slot: resting in the coming step
  void gatherLive();
  // Before a step: no steering round others for an agent with nobody within its reach.
  void steerOnlyWhereOthersAre();
  // Before a step: an agent looks for a shortcut to the corner after its next one (the crowd's
  // visibility optimisation) when that corner is a new one, and otherwise once in a while.
  struct Sight {
    const void* who = nullptr;  // the agent (its crowd user data)
    float corner[3];            // the corner it last looked at
    float since = 0;            // s since then
  };
  std::vector<Sight> sights;
  void lookAheadNowAndThen(float dt);

  // New destinations are planned at once on the polygon graph (engine/nav/nav_plan.cpp), for
  // every agent, instead of through the crowd's queue of searches cut into slices.
  void planRequests();
  // Plans the agent's corridor from where it stands to its target; false when the graph cannot
  // (the crowd then plans it).
  bool plan(dtCrowdAgent& agent);
  // The agents are stepped by the world itself, the crowd's stages without its general work
  // (engine/nav/nav_crowd_step.cpp); chosen before each step, they sit the crowd's update out. All
  // of them, unless one is in a state only the crowd serves: then those with nobody near.
  VelocitySampler sampler;  // the crowd's sampling of velocities round others (engine/nav/nav_sampling.h)
  std::vector<int> stepped;  // the slots the world steps in the current step
  bool stepsAll = false;     // and they are all the walking agents: the crowd has none to step
  // Walls an agent stepped here would have gathered by now but nothing has needed yet (nobody
  // near to steer round): where it stood and on which polygon, per slot. They are gathered when
  // something needs them (a neighbour to steer round, or a step by the crowd), from that place
  // and polygon, so they are the walls the crowd would have gathered then.
  struct OwedWalls {
    const void* who = nullptr;  // the agent (its crowd user data); null: none owed
    dtPolyRef ref = 0;
    float at[3];
    float range;
  };
  std::vector<OwedWalls> owedWalls;
  OwedWalls& owedOf(int slot);
  void gatherOwed(int slot);
  // Forgets what is owed to an agent whose walls were just forgotten.
  void forgetOwed(const dtCrowdAgent& agent);
  // The corridor's move along the mesh's surface towards `to`, as its movePosition makes it.
  // With `kept`, notes there where it ends when that is inside the polygon it stood on.
  void moveOnSurface(dtPathCorridor& corridor, const float* to, Edges* kept) const;
  // The height of polygon `index`'s surface (its detail triangles) at `p`, inside it seen from
  // above; false when no triangle holds it (the caller asks the mesh).
  bool surfaceHeight(int index, const float* p, float& height) const;
  bool steppable(int slot) const;
  void chooseStepped();
  void stepStepped(float dt);

  // Per crowd slot: the agent there, its object's pose version and the position the agent put it
  // at, right after the agent's last step.
  struct Placed {
    const NavMeshAgent* who = nullptr;
    unsigned long long pose = 0;
    Vec3 at{};
  };
  std::vector<Placed> placed;
  Placed& placedOf(int slot) {
    if (placed.size() <= static_cast<std::size_t>(slot)) placed.resize(static_cast<std::size_t>(slot) + 1);
    return placed[static_cast<std::size_t>(slot)];
  }

  // Agents standing still among others standing still sit a step out (see restStanding). Per
  // crowd slot: what the agent was asked and where it stood when it came to stand, and for how
  // long it has stood so.
  struct Standing {
    const void* who = nullptr;  // the agent (its crowd user data); null: not standing
    float at[3];
    float speed;
    unsigned char state;
    dtPolyRef ref;
    float target[3];
    float seconds = 0;
  };
  std::vector<Standing> standing;
  std::vector<int> resting;  // the slots sitting the current step out
  // Before the crowd's update: takes the agents that may rest out of it (until afterRest).
  void restStanding();
  // After it: puts them back, and counts how long each agent has stood.
  void afterRest(float dt);
  long long stepCount = 0;
  int polygons = 0;
  std::vector<unsigned char> meshBytes;  // the mesh's data as built or stored (Detour links into its own copy)
  bool built = false;  // a build was tried (scene event, code or the first agent)

  // Per polygon of the mesh's tile (by index): a box holding every point of the polygon, its
  // detail heights included, padded a little. nearest() skips a polygon whose box is already
  // farther than the best point so far: such a polygon cannot hold a nearer point, so the answer
  // is the one a full search gives.
  struct Bounds {
    Vec3 lo, hi;
  };
  std::vector<Bounds> bounds;
  void measureBounds();

  // The mesh point nearest to `p` (true distance) among the polygons in the box of `halfExtents`;
  // of equally near polygons the first the mesh's search lists.
  bool nearest(Vec3 p, Vec3 halfExtents, dtPolyRef& ref, Vec3& point) const;

  // The last two answers of nearest(), for the same question asked again while the mesh stands
  // (the bot weighs many paths from where the player stands). Emptied with each new mesh.
  struct Answer {
    Vec3 p, halfExtents;
    bool found = false;
    dtPolyRef ref = 0;
    Vec3 point;
    long long used = -1;  // when it was last asked for; -1 for an empty slot
  };
  mutable Answer answers[2];
  mutable long long asked = 0;
  void forgetAnswers() { answers[0].used = answers[1].used = -1; }
  bool search(Vec3 p, Vec3 halfExtents, dtPolyRef& ref, Vec3& point) const;

  // The polygons the mesh's own box search lists for a box, found through a coarse grid over the
  // tile (x and z) instead of the mesh's tree. Each cell holds the polygons whose tree box (the
  // mesh's quantised one) reaches into it, in the order the tree lists them; a box is tested as
  // the tree tests it (quantised the same way), so the list is the same polygons in the same
  // order and every answer built on it is the one the tree gives. Built once per mesh.
  struct Cell {
    int first = 0, count = 0;  // into cellLeaves
  };
  struct Leaf {
    unsigned short lo[3], hi[3];  // the tree's quantised box of the polygon
    int poly;                     // its index in the tile
    int rank;                     // its place in the tree's order
  };
  int gridShift = 0, gridColumns = 0, gridRows = 0;  // a cell spans 2^gridShift quantised units
  std::vector<Cell> cells;
  std::vector<Leaf> cellLeaves;  // each cell's polygons, in the tree's order
  void buildGrid();
  // The polygons in the box around `p`, as the mesh's search lists them (at most `room`); false
  // when the grid cannot say (no grid, or a box over many cells: the caller asks the tree).
  bool gridPolygons(Vec3 p, Vec3 halfExtents, dtPolyRef* polys, int& count, int room) const;
};

}  // namespace engine
