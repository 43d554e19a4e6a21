#pragma once
// The four collider shapes. Scene fields (besides "isTrigger" and the component's enabled flag):
//   BoxCollider      "center" (Vec3, 0), "size" (Vec3, 1 1 1)
//   SphereCollider   "center" (Vec3, 0), "radius" (0.5)
//   CapsuleCollider  "center" (Vec3, 0), "radius" (0.5), "height" (2, caps included),
//                    "direction" (axis 0 X, 1 Y, 2 Z; default 1)
//   MeshCollider     "mesh" (mesh asset), "convex" (false: the triangles themselves)
// Sizes are in the object's local space and scale with it: a sphere takes the largest scale axis,
// a capsule's radius the larger of the two across its axis. Negative or zero sizes are clamped to
// a millimetre (logged once). A mesh collider without a mesh takes no part (logged once).
// Writing a field takes effect at the next fixed step (PhysicsWorld::syncTransforms() for at once);
// the fields are ColliderFields (engine/physics/collider.h): assign them whole.
#include <memory>

#include "engine/data/mesh.h"
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  BoxCollider() { reportWrites(); }
  ColliderField<Vec3> center{this, {}};
  ColliderField<Vec3> size{this, {1, 1, 1}};
  ShapeParams shape() const override;
  void fields(Fields& f) override;
};

class SphereCollider : public Collider {
 public:
  SphereCollider() { reportWrites(); }
  ColliderField<Vec3> center{this, {}};
  ColliderField<float> radius{this, 0.5f};
  ShapeParams shape() const override;
  void fields(Fields& f) override;
};

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() { reportWrites(); }
  ColliderField<Vec3> center{this, {}};
  ColliderField<float> radius{this, 0.5f};
  ColliderField<float> height{this, 2.0f};
  ColliderField<int> direction{this, 1};
  ShapeParams shape() const override;
  void fields(Fields& f) override;
};

// A triangle mesh. Non-convex meshes never move with a dynamic body (a Rigidbody on the object
// that is not kinematic uses the mesh's convex hull instead, logged once). Rays hit the front of
// the triangles only (front: clockwise seen from outside, as engine/data/mesh.h winds them).
class MeshCollider : public Collider {
 public:
  MeshCollider() { reportWrites(); }
  ColliderField<std::shared_ptr<Mesh>> mesh{this, nullptr};
  ColliderField<bool> convex{this, false};
  ShapeParams shape() const override;
  void fields(Fields& f) override;
};

}  // namespace engine
