#pragma once
// The physics world of a runtime (Bullet underneath): colliders, bodies, casts and contact hooks.
//
// One world per Runtime, made on first use by PhysicsWorld::of(runtime); colliders and bodies join
// it when they are enabled, and are placed at the next cast, sync or step, or as the scene's load
// ends (SceneEvent::Loaded), whichever comes first. Each fixed step (Phase::FixedStep, after the
// components' fixed update) it takes the poses of the transforms that moved, advances the bodies
// by one fixed step, writes the dynamic bodies' poses back and then calls the trigger and
// collision hooks.
//
// Casts see the colliders where their transforms are now (a cast first takes the poses of
// transforms that moved since the last step, and the colliders that joined). Shape fields written
// by code (a box's size, a trigger flag, a body's mass) are taken at the next fixed step, or at
// syncTransforms(). They take a layer mask (engine/scene/layers.h) and
// skip triggers unless asked. A cast that starts inside a collider does not hit that collider.
// Results hold raw pointers: good until the next change to the scene; keep Refs beyond that.
//
// Collision hooks (onCollisionEnter/Exit) fire for pairs of non-trigger colliders where at least
// one side is a dynamic body. No collider ever touches another on its own object.
#include <limits>
#include <memory>
#include <vector>

#include "engine/scene/layers.h"
#include "engine/scene/math.h"

namespace engine {

class Runtime;
class Collider;
class Object;
class Rigidbody;
class CharacterController;
class RaycastVehicle;

enum class QueryTriggers { Ignore, Collide };

inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

struct RaycastHit {
  Collider* collider = nullptr;
  Object* object = nullptr;        // the collider's object
  Rigidbody* rigidbody = nullptr;  // the body it moves with, or nullptr
  Vec3 point{};                    // where the ray (or the sphere's surface) met the collider
  Vec3 normal{};                   // the surface normal there, facing the cast
  float distance = 0;              // along the cast, from its origin (m)
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of a runtime, made (and hooked into its frame) on first use.
  static PhysicsWorld& of(Runtime& runtime);
  Runtime& runtime() const { return runtime_; }

  // Gravity for dynamic bodies with useGravity, m/s². Default (0, -9.81, 0).
  Vec3 gravity() const { return gravity_; }
  void setGravity(Vec3 g) { gravity_ = g; }

  // ---- Casts. `direction` need not be normalised (a zero direction hits nothing); a distance of
  // kInfiniteDistance means as far as the world goes.
  // First collider along the ray; false when there is none.
  bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfiniteDistance,
               LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
  bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfiniteDistance, LayerMask mask = kAllLayers,
               QueryTriggers triggers = QueryTriggers::Ignore) {
    return raycast(ray.origin, ray.direction, hit, maxDistance, mask, triggers);
  }
  // Every collider along the ray, nearest first (one hit per collider).
  std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfiniteDistance,
                                     LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
  // First collider on the segment from `from` to `to`.
  bool linecast(Vec3 from, Vec3 to, RaycastHit& hit, LayerMask mask = kAllLayers,
                QueryTriggers triggers = QueryTriggers::Ignore);
  // First collider that a sphere of `radius` sweeping along the ray touches. Colliders that the
  // sphere overlaps where it starts are not hit.
  bool sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance = kInfiniteDistance,
                  LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
  // Every collider that touches the sphere, in the order they joined the world.
  std::vector<Collider*> overlapSphere(Vec3 center, float radius, LayerMask mask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Ignore);

  // Two colliders that ignore each other: no contact, no hooks (casts still see both). Kept while
  // both live; a pair that was touching fires no exit.
  void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
  bool isIgnoringCollision(const Collider& a, const Collider& b) const;

  // Takes the poses and shapes of everything that changed, now (casts and steps do it themselves).
  void syncTransforms();
  // One step of `dt` seconds: what the fixed-step hook runs (tests may call it directly).
  void step(float dt);

  // Counts, for tests and diagnostics.
  int colliderCount() const;
  int bodyCount() const;

  struct Impl;  // the Bullet side (engine/physics/physics_internal.h)

 private:
  Impl& impl() { return *impl_; }
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterController;
  friend class RaycastVehicle;
  friend void noteColliderWrite(Collider* collider);
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void addBody(Rigidbody& b);
  void removeBody(Rigidbody& b);

  Runtime& runtime_;
  Vec3 gravity_{0, -9.81f, 0};
  std::unique_ptr<Impl> impl_;
  int fixedHook_ = 0;
  int loadedHook_ = 0;
  int tornDownHook_ = 0;
};

}  // namespace engine
