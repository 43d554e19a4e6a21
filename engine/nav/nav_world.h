#pragma once
// The navigation world of a runtime (Recast and Detour underneath): the navigation mesh, its
// queries, and the agents that walk on it.
//
// One world per Runtime, made on first use by NavWorld::of(runtime). When a scene has been built
// (SceneEvent::Built, before any of its hooks run) the mesh is rebuilt from the scene's static
// geometry: every active object marked navigation-static contributes its enabled, non-trigger box
// and mesh colliders (plus anything the geometry sources add). The build uses the scene's
// NavMeshSettings (engine/nav/nav_mesh_settings.h), or the defaults when it has none. Floors joined
// by stairs or ramps within the agent's climb and slope connect into one mesh.
//
// A level's mesh can be baked ahead (tools/navbake) into a file beside its scene file,
// "<folder>/<scene name>.nav", that carries a hash of the geometry and settings it was built from.
// With a folder set, a scene load takes the stored mesh when that hash matches what the scene would
// build from, and builds at load (logging that the stored one is out of date) when it does not.
//
// Agents (engine/nav/nav_mesh_agent.h) step in Phase::Navigation with the frame's scaled delta, so
// a time scale of 0 freezes them. Agents do not collide with physics colliders. A world takes up
// to 128 agents on the mesh at once; past that an agent stays put and says so.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/math.h"
#include "engine/scene/matrix.h"

namespace engine {

class Runtime;
class Mesh;
class NavMeshAgent;

struct NavBuildSettings {
  float agentRadius = 0.5f;   // m: the mesh keeps this far from walls
  float agentHeight = 2.0f;   // m: the clearance a walkable place needs
  float agentClimb = 0.4f;    // m: the highest step walked up or down
  float agentSlope = 45.0f;   // degrees: the steepest walkable ground
  float cellSize = 0.2f;      // m: the build's grid; smaller is finer and slower
};

// Triangles for a build, in world space, wound clockwise seen from the walkable side (as
// engine/data/mesh.h winds its meshes).
class NavGeometry {
 public:
  void addTriangle(Vec3 a, Vec3 b, Vec3 c);
  // A box of `size` around `center`, both in the local space that `toWorld` maps from.
  void addBox(const Mat4& toWorld, Vec3 center, Vec3 size);
  void addMesh(const Mesh& mesh, const Mat4& toWorld);
  bool empty() const { return indices.empty(); }

  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> indices;     // three per triangle
};

struct NavMeshHit {
  Vec3 position{};      // the mesh point
  float distance = 0;   // from the query point (m)
};

enum class NavPathStatus { Complete, Partial, Invalid };

struct NavPath {
  NavPathStatus status = NavPathStatus::Invalid;
  std::vector<Vec3> corners;  // from the start to the end (the reachable end when partial)
  float length() const;
};

class NavWorld {
 public:
  explicit NavWorld(Runtime& runtime);
  ~NavWorld();
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  // The world of a runtime, made (and hooked into its frame and scene loads) on first use.
  static NavWorld& of(Runtime& runtime);
  Runtime& runtime() const { return runtime_; }

  // ---- Building. A failed build logs why and leaves no mesh (agents then stay put).
  // Rebuilds from the runtime's navigation-static objects (what a scene load does).
  bool buildFromScene();
  bool build(const NavGeometry& geometry, const NavBuildSettings& settings);
  void clear();
  bool hasMesh() const;
  int polygonCount() const;
  const NavBuildSettings& settings() const { return settings_; }

  // ---- Stored meshes.
  // The folder scene loads look for "<scene name>.nav" in; empty (the default) builds every time.
  void setStoredMeshFolder(std::string folder) { storedFolder_ = std::move(folder); }
  const std::string& storedMeshFolder() const { return storedFolder_; }
  enum class MeshOrigin { None, Built, Stored };
  // Where the current mesh came from.
  MeshOrigin meshOrigin() const { return origin_; }
  // The hash of the geometry and settings the current mesh was made from (0 without a mesh).
  std::uint64_t meshHash() const { return hash_; }
  // Writes the current mesh and its hash to `file` (replacing it whole); false, logged, when there
  // is no mesh or the file cannot be written.
  bool saveMesh(const std::string& file) const;
  // The hash a build from this geometry with these settings is stored under.
  static std::uint64_t hashOf(const NavGeometry& geometry, const NavBuildSettings& settings);

  // Extra geometry for scene builds (for example static renderers' meshes), called in order.
  void addGeometrySource(std::function<void(Runtime&, NavGeometry&)> source) { sources_.push_back(std::move(source)); }

  // ---- Queries.
  // The nearest mesh point within `maxDistance` of `point` (a sphere); false when none.
  bool samplePosition(Vec3 point, float maxDistance, NavMeshHit& hit) const;
  // The path between the mesh points nearest to `from` and `to` (within 2 m across, 4 m up or
  // down). Partial when `to` cannot be reached: it then ends at the reachable point nearest to it.
  bool calculatePath(Vec3 from, Vec3 to, NavPath& path) const;
  // How far one walks from each of `starts` to each of `places` (m), found by one search over the
  // mesh's polygons per start instead of a path per pair (engine/nav/nav_reach.cpp); `out` holds
  // a row of places.size() per start, in order. The ends are the mesh points calculatePath
  // takes; the way is costed as its search costs one, from the middle of one crossed edge to the
  // next, then straight on to the place. So a distance is never shorter than the straight line
  // between the ends, and near the path's length: longer where polygons are wide and the edge
  // middles lie off the path's line (by a quarter or a third on large or long polygons). Infinity
  // for a place no way reaches, or only by a walk longer than `farthest`.
  void walkingDistances(const std::vector<Vec3>& starts, const std::vector<Vec3>& places, float farthest,
                        std::vector<float>& out) const;
  // Where a walk to a place ends: its polygon (0: off the mesh) and mesh point, as calculatePath
  // finds them. They stand while the mesh does, so a caller may keep those of places that stay.
  struct MeshEnd {
    std::uint64_t polygon = 0;
    Vec3 point{};
  };
  void meshEnds(const std::vector<Vec3>& places, std::vector<MeshEnd>& out) const;
  // walkingDistances to places whose ends were found before.
  void walkingDistances(const std::vector<Vec3>& starts, const std::vector<MeshEnd>& places, float farthest,
                        std::vector<float>& out) const;
  // True when a mesh point lies within `tolerance` of `point`.
  bool isOnMesh(Vec3 point, float tolerance = 0.25f) const;

  // ---- Agents (what the Navigation phase runs; tests may call it directly).
  void step(float dt);

  struct Impl;  // the Detour side (engine/nav/nav_internal.h)

 private:
  Impl& impl() const { return *impl_; }
  friend class NavMeshAgent;
  void addAgent(NavMeshAgent& agent);
  void removeAgent(NavMeshAgent& agent);
  // Makes room for more agents; false at the most the world takes (128).
  bool growCrowd();
  bool buildHashed(const NavGeometry& geometry, const NavBuildSettings& settings, std::uint64_t hash);
  // Takes Detour mesh data (dtAlloc'ed; freed here on failure) as the mesh, with its queries.
  bool adopt(unsigned char* data, int size);
  bool loadStored(const NavBuildSettings& settings, std::uint64_t hash);

  Runtime& runtime_;
  NavBuildSettings settings_;
  std::vector<std::function<void(Runtime&, NavGeometry&)>> sources_;
  std::unique_ptr<Impl> impl_;
  std::string storedFolder_;
  MeshOrigin origin_ = MeshOrigin::None;
  std::uint64_t hash_ = 0;
  int navigationHook_ = 0, builtHook_ = 0;
};

}  // namespace engine
