#pragma once
// Triangle meshes: the geometry that rendering draws, colliders collide with and the navigation
// mesh is built from. Positions in metres in the mesh's local space; triangles wind clockwise
// seen from the front (left-handed), three indices each.
//
// A mesh may be cut into parts (sub-meshes): runs of its index list, each drawn with one material
// slot of its renderer (slot i draws part i; slots past the last part draw the last part again,
// so a mesh of one part draws whole with every slot). A part may come with the material it is
// drawn with when the renderer sets none for its slot (partMaterials): that is how a model keeps
// its colours. Models of the game are files in content/models/ (see engine/render/model_file.h).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/data/asset.h"
#include "engine/scene/math.h"
#include "engine/scene/matrix.h"

namespace engine {

struct Bounds {
  Vec3 center{};
  Vec3 extents{};  // half the size on each axis
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  bool contains(Vec3 p) const;
  void encapsulate(Vec3 p);
};

// A part of a mesh: indices [firstIndex, firstIndex + indexCount) of Mesh::indices.
struct SubMesh {
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

class Mesh : public Asset {
 public:
  static constexpr const char* kKind = "mesh";

  std::vector<Vec3> positions;
  std::vector<Vec3> normals;   // one per position (may be empty)
  std::vector<Vec2> uvs;       // one per position (may be empty)
  std::vector<std::uint32_t> indices;
  std::vector<SubMesh> subMeshes;  // empty: the whole index list is the one part
  // One per part (entries may be null): "material" assets, held as plain assets because meshes
  // are below the render module that knows materials.
  std::vector<std::shared_ptr<Asset>> partMaterials;

  Bounds bounds() const;
  std::size_t triangleCount() const { return indices.size() / 3; }
  int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
  // The part a material slot draws: part `slot`, the last part past the end; the whole index list
  // when the mesh has no parts. Ranges beyond the index list are cut to it.
  SubMesh subMeshForSlot(int slot) const;

  // Appends `shape` moved by `transform` (positions as points, normals by the inverse transpose)
  // to this mesh's index list and vertices. Parts are not touched: call beginPart() to start one.
  void append(const Mesh& shape, const Mat4& transform);
  // Starts a new part at the end of the index list; the previous part ends there.
  void beginPart(std::shared_ptr<Asset> material = nullptr);

  // Built-in shapes, registered under these names by registerBuiltinMeshes():
  // "Cube" (1 m, centred), "Quad" (1 m in XY, facing -Z), "Plane" (10 m in XZ, facing up),
  // "Sphere" (1 m diameter), "Cylinder" (1 m diameter, 2 m tall), "Capsule" (1 m diameter, 2 m tall).
  static std::shared_ptr<Mesh> cube();
  static std::shared_ptr<Mesh> quad();
  static std::shared_ptr<Mesh> plane();
  static std::shared_ptr<Mesh> sphere(int segments = 24, int rings = 16);
  static std::shared_ptr<Mesh> cylinder(int segments = 24);
  static std::shared_ptr<Mesh> capsule(int segments = 24, int rings = 8);

  // Shapes for models, unnamed:
  // A surface of revolution around Y: `profile` gives (radius, height) from bottom to top;
  // normals follow the profile's slope. A radius of 0 at an end closes it.
  static std::shared_ptr<Mesh> lathe(const std::vector<Vec2>& profile, int segments);
  // A tube along `points` (at least two) with a radius at each point (`radii` one per point, or
  // one for all); open ends with a radius above zero get flat caps. `closed` joins the last
  // point to the first (a ring) and has no caps.
  static std::shared_ptr<Mesh> tube(const std::vector<Vec3>& points, const std::vector<float>& radii, int segments, bool closed);
};

void registerBuiltinMeshes(AssetRegistry& registry);

}  // namespace engine
