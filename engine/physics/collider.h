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
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/data/mesh.h"
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
class Collider;
struct ColliderSlot;  // the physics world's record of a registered collider

// Tells a collider's physics world that code wrote one of its fields (nothing when it has none).
void noteColliderWrite(Collider* collider);

// A collider field that code may write directly: it reads as its value, and an assignment tells
// the collider's physics world, so that the next step or cast looks at that collider again and
// the hundreds a level holds that nobody writes cost nothing. Assign the whole value
// (`box->size = v`, `box->size += d`): a write into a part of it (`box->size.x = 1`) goes
// unnoticed. A copy (`auto s = box->size`) is a plain value that tells nobody.
template <class T, bool = std::is_class_v<T>>
class ColliderField;

// Vectors and asset pointers: the value itself, so that its members and operators read as before.
template <class T>
class ColliderField<T, true> : public T {
 public:
  ColliderField(Collider* owner, T value) : T(std::move(value)), owner_(owner) {}
  ColliderField(const ColliderField& o) : T(o), owner_(nullptr) {}
  ColliderField& operator=(const ColliderField& o) { return *this = static_cast<const T&>(o); }
  ColliderField& operator=(T value) {
    T::operator=(std::move(value));
    noteColliderWrite(owner_);
    return *this;
  }
  template <class U>
  ColliderField& operator+=(const U& u) { return *this = value() + u; }
  template <class U>
  ColliderField& operator-=(const U& u) { return *this = value() - u; }
  template <class U>
  ColliderField& operator*=(const U& u) { return *this = value() * u; }
  auto operator[](int i) const { return value()[i]; }  // read only: a part written goes unnoticed
  void reset() { *this = T(); }
  const T& value() const { return *this; }
  // The value for the field list (engine/data/fields.h): writes through it are not told.
  T& unwatched() { return *this; }

 private:
  Collider* owner_;
};

// Numbers and flags.
template <class T>
class ColliderField<T, false> {
 public:
  ColliderField(Collider* owner, T value) : value_(value), owner_(owner) {}
  ColliderField(const ColliderField& o) : value_(o.value_), owner_(nullptr) {}
  ColliderField& operator=(const ColliderField& o) { return *this = o.value_; }
  ColliderField& operator=(T value) {
    value_ = value;
    noteColliderWrite(owner_);
    return *this;
  }
  ColliderField& operator+=(T v) { return *this = value_ + v; }
  ColliderField& operator-=(T v) { return *this = value_ - v; }
  ColliderField& operator*=(T v) { return *this = value_ * v; }
  ColliderField& operator/=(T v) { return *this = value_ / v; }
  operator T() const { return value_; }
  T value() const { return value_; }
  T& unwatched() { return value_; }

 private:
  T value_;
  Collider* owner_;
};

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
  ColliderField<bool> isTrigger{this, false};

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
  friend void noteColliderWrite(Collider* collider);
  // How the physics world learns that code wrote the fields shape() is made of. A class says one
  // of these in its constructor; one that says neither is asked for its shape each step.
  //  - reportWrites(): they are all ColliderFields, whose assignments tell the world.
  //  - setShapeFields(): they are plain members, one block from `first` to just past `end`
  //    (declared in a row): the world compares their bytes with the ones it built from each
  //    fixed step, which costs less than asking for the shape.
  void reportWrites() { reportsWrites_ = true; }
  void setShapeFields(const void* first, const void* end);
  PhysicsWorld* world_ = nullptr;
  ColliderSlot* slot_ = nullptr;
  std::uint16_t shapeFieldsOffset_ = 0;  // from this collider's start, so a copy finds its own
  std::uint8_t shapeFieldsSize_ = 0;
  bool reportsWrites_ = false;
  // The field list (fields()) was handed out while the collider was in a world: whoever holds it
  // may write the members unseen, so the world asks for the shape each step from then on.
  bool fieldsHandedOut_ = false;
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
