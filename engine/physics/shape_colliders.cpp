/*
 * Turns collider components into Bullet collision shapes. shape() copies a collider's fields into
 * a ShapeParams; buildShape makes a new shape from it, and reshapeInPlace writes it over an
 * existing one when class and axis agree. Both build boxes, spheres and capsules through
 * buildPrimitive, so equal fields at equal scale give equal numbers and a plain comparison finds a
 * change. Triangle meshes come from buildShape alone, whose result must live as long as the shape
 * that points into its buffers.
 */
#include "engine/physics/shape_colliders.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <variant>

#include "engine/data/fields.h"
#include "engine/physics/physics_internal.h"
#include "engine/scene/log.h"

namespace engine {

void Collider::fields(Fields& f) {
  // Whoever asks may write through the list while the collider takes part (a script setting a
  // field): those writes are not told, so the world asks for this collider's shape from now on.
  if (slot_ && !fieldsHandedOut_) {
    fieldsHandedOut_ = true;
    noteColliderWrite(this);
  }
  f("isTrigger", isTrigger.unwatched());
}

ShapeParams BoxCollider::shape() const {
  ShapeParams p;
  p.kind = ShapeKind::Box;
  p.center = center;
  p.size = size;
  return p;
}

void BoxCollider::fields(Fields& f) {
  // The base comes first: it offers isTrigger and notes that this collider's fields may now be
  // written unseen. The other shapes do the same.
  Collider::fields(f);
  f("center", center.unwatched());
  f("size", size.unwatched());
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
  f("center", center.unwatched());
  f("radius", radius.unwatched());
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
  f("center", center.unwatched());
  f("radius", radius.unwatched());
  f("height", height.unwatched());
  f("direction", direction.unwatched());
}

ShapeParams MeshCollider::shape() const {
  ShapeParams p;
  p.kind = ShapeKind::Mesh;
  // A raw pointer that does not keep the mesh alive; null when no mesh is set, which buildShape
  // answers with no shape.
  p.mesh = mesh.get();
  p.convex = convex;
  return p;
}

void MeshCollider::fields(Fields& f) {
  Collider::fields(f);
  f("mesh", mesh.unwatched());
  f("convex", convex.unwatched());
}

// ---------------------------------------------------------------- Bullet shapes

namespace {

constexpr float kMinimumSize = 0.001f;
// Bullet rounds a box's edges by its margin; a small one keeps the box true to its size.
constexpr float kBoxMargin = 0.01f;
// Bullet puts a hull's margin outside its points, unlike a box's, so a hull comes out 5 mm larger
// all round.
constexpr float kHullMargin = 0.005f;

float positive(float v, const char* what) {
  // NaN fails the first test, infinity the second.
  if (v >= kMinimumSize && std::isfinite(v)) return v;
  log::warnOnce(std::string("collider size:") + what, std::string("A collider's ") + what +
                                                          " is zero, negative or not a number; a millimetre is used");
  return kMinimumSize;
}

// The simple shapes, built where the caller wants them: in a new allocation, or on the stack to be
// copied over one already in the world.
using Primitive = std::variant<std::monostate, btBoxShape, btSphereShape, btCapsuleShape, btCapsuleShapeX, btCapsuleShapeZ>;

Vec3 absolute(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// A box, sphere or capsule of `p` at the absolute scale `s`; empty for a mesh.
void buildPrimitive(const ShapeParams& p, Vec3 s, Primitive& out) {
  switch (p.kind) {
    case ShapeKind::Box: {
      Vec3 half{positive(p.size.x * s.x, "size") * 0.5f, positive(p.size.y * s.y, "size") * 0.5f,
                positive(p.size.z * s.z, "size") * 0.5f};
      // A box 1 mm thick has a half extent of 0.0005 and gets a margin of 0.00025; a 1 m cube gets
      // the full 0.01.
      auto& box = out.emplace<btBoxShape>(toBt(half));
      // The margin lies inside the box's extents, so it must not exceed the thinnest half.
      box.setMargin(std::min(kBoxMargin, std::min({half.x, half.y, half.z}) * 0.5f));
      break;
    }
    case ShapeKind::Sphere:
      out.emplace<btSphereShape>(positive(p.radius * std::max({s.x, s.y, s.z}), "radius"));
      break;
    case ShapeKind::Capsule: {
      int axis = clamp(p.direction, 0, 2);
      float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
      float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
      float r = positive(p.radius * across, "radius");
      // The height includes the caps, so it cannot be less than two radii. Radius 0.5, height 2
      // along Y at scale (2, 1, 1): r = 1, h = 2, cylinder 0, a sphere; at (1, 3, 1): r = 0.5, h =
      // 6, cylinder 5.
      float h = std::max(p.height * along, 2 * r);
      float cylinder = h - 2 * r;
      if (axis == 0) out.emplace<btCapsuleShapeX>(r, cylinder);
      else if (axis == 1) out.emplace<btCapsuleShape>(r, cylinder);
      else out.emplace<btCapsuleShapeZ>(r, cylinder);
      break;
    }
    case ShapeKind::Mesh:
      break;
  }
}

}  // namespace

// Returns false when a new shape is needed: for a mesh, another class or another capsule axis;
// `changed` is then left as it was. Minimum sizes are applied before comparing, so a radius going
// from 0 to -1 is no change: both come to a millimetre.
bool reshapeInPlace(btCollisionShape& shape, const ShapeParams& p, Vec3 objectScale, bool& changed) {
  Primitive fresh;
  buildPrimitive(p, absolute(objectScale), fresh);
  // Copied member by member over one of the same class: the shape is then as a new one would be.
  auto over = [&]<class T>(T& target, const T& source, bool same) {
    changed = !same;
    if (!same) target = source;
    return true;
  };
  if (auto* box = std::get_if<btBoxShape>(&fresh)) {
    if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    auto& old = static_cast<btBoxShape&>(shape);
    return over(old, *box, old.getMargin() == box->getMargin() && old.getHalfExtentsWithMargin() == box->getHalfExtentsWithMargin());
  }
  if (auto* sphere = std::get_if<btSphereShape>(&fresh)) {
    if (shape.getShapeType() != SPHERE_SHAPE_PROXYTYPE) return false;
    auto& old = static_cast<btSphereShape&>(shape);
    return over(old, *sphere, old.getMargin() == sphere->getMargin() && old.getRadius() == sphere->getRadius());
  }
  const btCapsuleShape* capsule = std::get_if<btCapsuleShape>(&fresh);
  if (!capsule) capsule = std::get_if<btCapsuleShapeX>(&fresh);
  if (!capsule) capsule = std::get_if<btCapsuleShapeZ>(&fresh);
  if (!capsule || shape.getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return false;
  auto& old = static_cast<btCapsuleShape&>(shape);
  // The three capsule classes report the same shape type, so the up axis has to tell them apart.
  if (old.getUpAxis() != capsule->getUpAxis()) return false;
  return over(old, *capsule,
              old.getMargin() == capsule->getMargin() && old.getRadius() == capsule->getRadius() &&
                  old.getHalfHeight() == capsule->getHalfHeight());
}

// `hull` asks for the convex hull even of a mesh not marked convex. out.shape stays null when
// there is nothing to build from: no mesh, no vertices, fewer than three indices or no triangle
// left.
BuiltShape buildShape(const ShapeParams& p, Vec3 objectScale, bool hull) {
  BuiltShape out;
  Vec3 s = absolute(objectScale);
  switch (p.kind) {
    case ShapeKind::Box:
    case ShapeKind::Sphere:
    case ShapeKind::Capsule: {
      Primitive built;
      buildPrimitive(p, s, built);
      std::visit(
          [&]<class T>(const T& shape) {
            if constexpr (!std::is_same_v<T, std::monostate>) out.shape = std::make_unique<T>(shape);
          },
          built);
      break;
    }
    case ShapeKind::Mesh: {
      const Mesh* m = p.mesh;
      if (!m || m->positions.empty() || m->indices.size() < 3) break;
      if (p.convex || hull) {
        auto h = std::make_unique<btConvexHullShape>();
        // The scale goes into the points themselves here. Passing false puts off the bounding box,
        // which recalcLocalAabb then works out once instead of after each point.
        for (Vec3 v : m->positions) h->addPoint(toBt(scale(v, s)), false);
        h->recalcLocalAabb();
        h->setMargin(kHullMargin);
        out.shape = std::move(h);
        break;
      }
      out.vertices.reserve(m->positions.size() * 3);
      for (Vec3 v : m->positions) out.vertices.insert(out.vertices.end(), {v.x, v.y, v.z});
      // One or two indices left over are ignored: 8 indices make 2 triangles, 6 entries.
      std::size_t triangles = m->indices.size() / 3;
      out.indices.reserve(triangles * 3);
      for (std::size_t i = 0; i < triangles * 3; ++i) {
        std::uint32_t index = m->indices[i];
        if (index >= m->positions.size()) {
          log::warnOnce("mesh collider index", "A mesh collider's mesh has an index past its vertices; that triangle is dropped");
          // Takes back the corners of this triangle already stored and moves i to its last corner.
          // With a bad index at i = 4, one entry is removed, i becomes 5 and the loop goes on at
          // 6.
          out.indices.resize(out.indices.size() - i % 3);
          i += 2 - i % 3;
          continue;
        }
        out.indices.push_back(static_cast<int>(index));
      }
      if (out.indices.empty()) break;
      // Bullet keeps these pointers instead of copying, so both buffers must be complete by now
      // and must not grow or be freed while the shape is used.
      out.triangles = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(out.indices.size() / 3), out.indices.data(), 3 * static_cast<int>(sizeof(int)),
          static_cast<int>(m->positions.size()), out.vertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
      auto tree = std::make_unique<btBvhTriangleMeshShape>(out.triangles.get(), true);
      // The tree holds unscaled vertices and this wrapper applies the scale. It does not own the
      // tree, so out.inner keeps that alive beside it.
      out.shape = std::make_unique<btScaledBvhTriangleMeshShape>(tree.get(), toBt(s));
      out.inner = std::move(tree);
      break;
    }
  }
  return out;
}

}  // namespace engine
