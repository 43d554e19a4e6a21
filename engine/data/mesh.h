#pragma once
// Triangle meshes: the geometry that rendering draws, colliders collide with and the navigation
// mesh is built from. Positions in metres in the mesh's local space; triangles wind clockwise
// seen from the front (left-handed), three indices each.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/data/asset.h"
#include "engine/scene/math.h"

namespace engine {

struct Bounds {
  Vec3 center{};
  Vec3 extents{};  // half the size on each axis
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  bool contains(Vec3 p) const;
  void encapsulate(Vec3 p);
};

class Mesh : public Asset {
 public:
  static constexpr const char* kKind = "mesh";

  std::vector<Vec3> positions;
  std::vector<Vec3> normals;   // one per position (may be empty)
  std::vector<Vec2> uvs;       // one per position (may be empty)
  std::vector<std::uint32_t> indices;

  Bounds bounds() const;
  std::size_t triangleCount() const { return indices.size() / 3; }

  // Built-in shapes, registered under these names by registerBuiltinMeshes():
  // "Cube" (1 m, centred), "Quad" (1 m in XY, facing -Z), "Plane" (10 m in XZ, facing up),
  // "Sphere" (1 m diameter), "Cylinder" (1 m diameter, 2 m tall), "Capsule" (1 m diameter, 2 m tall).
  static std::shared_ptr<Mesh> cube();
  static std::shared_ptr<Mesh> quad();
  static std::shared_ptr<Mesh> plane();
  static std::shared_ptr<Mesh> sphere(int segments = 24, int rings = 16);
  static std::shared_ptr<Mesh> cylinder(int segments = 24);
  static std::shared_ptr<Mesh> capsule(int segments = 24, int rings = 8);
};

void registerBuiltinMeshes(AssetRegistry& registry);

}  // namespace engine
