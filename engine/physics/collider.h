#pragma once
// Colliders: the shapes that objects collide with, that casts hit and that fire trigger and
// collision hooks.
//
// A collider takes part while it is enabled and its object is active in the hierarchy; it sits on
// its object's layer (read at each query, so a layer change counts at once) and follows its
// object's transform: position, rotation and scale. Sizes are metres in the object's local space.
//
// Kinds of collider, by what moves them:
//  - static: no Rigidbody on the object, never moved since it joined the world. Two static
//    colliders never touch each other (no hooks, no cost).
//  - moved: a static collider that code or a navigation agent has moved; it then counts as a
//    kinematic collider for good (so a monster's collider moved by its agent fires triggers).
//  - body: the non-trigger colliders on an object with a Rigidbody move with that body
//    (engine/physics/rigidbody.h). A non-convex mesh on a kinematic body stays a moved collider
//    (its triangles kept); on a dynamic body it collides as its convex hull.
//  - character: the CharacterController (engine/physics/character_controller.h).
//
// Triggers (isTrigger) collide with nothing; they fire onTriggerEnter/Stay/Exit on every enabled
// component of both objects, decided each fixed step by the exact shapes (a touch counts, a mere
// bounding-box overlap does not). A trigger that moves (on a body, or moved by code or an agent)
// notices what moves and other triggers, not the static colliders it passes (walls and floors). A collider that leaves the world (disabled, deactivated,
// destroyed) fires no exit for the pairs it was in; one that comes back while overlapping fires
// enter again at the next fixed step.
#include <cstdint>
#include <vector>

#include "engine/data/mesh.h"
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderSlot;  // the physics world's record of a registered collider

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

// A collider's shape in its object's local space, before the object's scale.
struct ShapeParams {
  ShapeKind kind = ShapeKind::Box;
  Vec3 center{};
  Vec3 size{1, 1, 1};          // box: full size on each axis
  float radius = 0.5f;         // sphere, capsule
  float height = 2.0f;         // capsule: end to end, caps included
  int direction = 1;           // capsule axis: 0 X, 1 Y, 2 Z
  const Mesh* mesh = nullptr;  // mesh (owned by the collider)
  bool convex = false;         // mesh: use its convex hull
  bool operator==(const ShapeParams&) const = default;
};

class Collider : public Component {
 public:
  ~Collider() override;

  // Scene field "isTrigger". A change takes effect at the next fixed step.
  bool isTrigger = false;

  // The shape as the physics world should build it.
  virtual ShapeParams shape() const = 0;

  // The Rigidbody this collider moves with, or nullptr (static, moved or character collider).
  Rigidbody* attachedRigidbody() const;
  // True while the collider is part of a physics world (enabled on an active object).
  bool isInWorld() const { return slot_ != nullptr; }
  // World-space box around the shape as the physics world last placed it (empty when not in it).
  Bounds bounds() const;

  void fields(Fields& f) override;
  void onEnable() override;
  void onDisable() override;

 protected:
  friend class PhysicsWorld;
  friend struct ColliderSlot;
  // Names the fields shape() is made of, one block from `first` to just past `end` (declared in a
  // row): the physics world compares their bytes with the ones it built from each fixed step,
  // which costs less than asking for the shape. A class that names none is asked each step.
  void setShapeFields(const void* first, const void* end);
  PhysicsWorld* world_ = nullptr;
  ColliderSlot* slot_ = nullptr;
  std::uint16_t shapeFieldsOffset_ = 0;  // from this collider's start, so a copy finds its own
  std::uint8_t shapeFieldsSize_ = 0;
};

// One point of a collision. The normal points from the other collider toward this one.
struct ContactPoint {
  Vec3 point{};
  Vec3 normal{};
  float separation = 0;  // negative while the shapes overlap
};

// What onCollisionEnter/Exit hand each side: the other collider and how they met.
// Valid during the hook only; keep a Ref to the collider, not the pointers.
struct Collision {
  Collider* collider = nullptr;    // the other collider
  Object* object = nullptr;        // its object
  Rigidbody* rigidbody = nullptr;  // its body, or nullptr
  // The other side's velocity minus this side's, just before the step they met in (m/s).
  Vec3 relativeVelocity{};
  std::vector<ContactPoint> contacts;  // empty on exit
};

}  // namespace engine
