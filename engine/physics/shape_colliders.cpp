#include "engine/physics/shape_colliders.h"

#include <algorithm>
#include <cmath>

#include "engine/data/fields.h"
#include "engine/physics/physics_internal.h"
#include "engine/scene/log.h"

namespace engine {

void Collider::fields(Fields& f) { f("isTrigger", isTrigger); }

ShapeParams BoxCollider::shape() const {
  ShapeParams p;
  p.kind = ShapeKind::Box;
  p.center = center;
  p.size = size;
  return p;
}

void BoxCollider::fields(Fields& f) {
  Collider::fields(f);
  f("center", center);
  f("size", size);
}

ShapeParams SphereCollider::shape() const {
  ShapeParams p;
  p.kind = ShapeKind::Sphere;
  p.center = center;
  p.radius = radius;
  return p;
}

void SphereCollider::fields(Fields& f) {
  Collider::fields(f);
  f("center", center);
  f("radius", radius);
}

ShapeParams CapsuleCollider::shape() const {
  ShapeParams p;
  p.kind = ShapeKind::Capsule;
  p.center = center;
  p.radius = radius;
  p.height = height;
  p.direction = direction;
  return p;
}

void CapsuleCollider::fields(Fields& f) {
  Collider::fields(f);
  f("center", center);
  f("radius", radius);
  f("height", height);
  f("direction", direction);
}

ShapeParams MeshCollider::shape() const {
  ShapeParams p;
  p.kind = ShapeKind::Mesh;
  p.mesh = mesh.get();
  p.convex = convex;
  return p;
}

void MeshCollider::fields(Fields& f) {
  Collider::fields(f);
  f("mesh", mesh);
  f("convex", convex);
}

// ---------------------------------------------------------------- Bullet shapes

namespace {

constexpr float kMinimumSize = 0.001f;
// Bullet rounds a box's edges by its margin; a small one keeps the box true to its size.
constexpr float kBoxMargin = 0.01f;
constexpr float kHullMargin = 0.005f;

float positive(float v, const char* what) {
  if (v >= kMinimumSize && std::isfinite(v)) return v;
  log::warnOnce(std::string("collider size:") + what, std::string("A collider's ") + what +
                                                          " is zero, negative or not a number; a millimetre is used");
  return kMinimumSize;
}

}  // namespace

BuiltShape buildShape(const ShapeParams& p, Vec3 objectScale, bool hull) {
  BuiltShape out;
  Vec3 s{std::fabs(objectScale.x), std::fabs(objectScale.y), std::fabs(objectScale.z)};
  switch (p.kind) {
    case ShapeKind::Box: {
      Vec3 half{positive(p.size.x * s.x, "size") * 0.5f, positive(p.size.y * s.y, "size") * 0.5f,
                positive(p.size.z * s.z, "size") * 0.5f};
      auto box = std::make_unique<btBoxShape>(toBt(half));
      // The margin lies inside the box's extents, so it must not exceed the thinnest half.
      box->setMargin(std::min(kBoxMargin, std::min({half.x, half.y, half.z}) * 0.5f));
      out.shape = std::move(box);
      break;
    }
    case ShapeKind::Sphere: {
      float r = positive(p.radius * std::max({s.x, s.y, s.z}), "radius");
      out.shape = std::make_unique<btSphereShape>(r);
      break;
    }
    case ShapeKind::Capsule: {
      int axis = clamp(p.direction, 0, 2);
      float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
      float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
      float r = positive(p.radius * across, "radius");
      float h = std::max(p.height * along, 2 * r);
      float cylinder = h - 2 * r;
      if (axis == 0) out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (axis == 1) out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
      else out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      break;
    }
    case ShapeKind::Mesh: {
      const Mesh* m = p.mesh;
      if (!m || m->positions.empty() || m->indices.size() < 3) break;
      if (p.convex || hull) {
        auto h = std::make_unique<btConvexHullShape>();
        for (Vec3 v : m->positions) h->addPoint(toBt(scale(v, s)), false);
        h->recalcLocalAabb();
        h->setMargin(kHullMargin);
        out.shape = std::move(h);
        break;
      }
      out.vertices.reserve(m->positions.size() * 3);
      for (Vec3 v : m->positions) out.vertices.insert(out.vertices.end(), {v.x, v.y, v.z});
      std::size_t triangles = m->indices.size() / 3;
      out.indices.reserve(triangles * 3);
      for (std::size_t i = 0; i < triangles * 3; ++i) {
        std::uint32_t index = m->indices[i];
        if (index >= m->positions.size()) {
          log::warnOnce("mesh collider index", "A mesh collider's mesh has an index past its vertices; that triangle is dropped");
          out.indices.resize(out.indices.size() - i % 3);
          i += 2 - i % 3;
          continue;
        }
        out.indices.push_back(static_cast<int>(index));
      }
      if (out.indices.empty()) break;
      out.triangles = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(out.indices.size() / 3), out.indices.data(), 3 * static_cast<int>(sizeof(int)),
          static_cast<int>(m->positions.size()), out.vertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
      auto tree = std::make_unique<btBvhTriangleMeshShape>(out.triangles.get(), true);
      out.shape = std::make_unique<btScaledBvhTriangleMeshShape>(tree.get(), toBt(s));
      out.inner = std::move(tree);
      break;
    }
  }
  return out;
}

}  // namespace engine
