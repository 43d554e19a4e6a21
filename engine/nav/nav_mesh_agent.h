#pragma once
// A navigation agent: walks its object along the navigation mesh to a destination.
//
// While enabled on an active object the agent stands on the mesh and moves its object there each
// Navigation phase (the object's position is the agent's mesh position raised by baseOffset). When
// other code moves the object, the agent follows: a move of up to a metre slides along the mesh
// from where the agent was, a longer one puts the agent at the mesh point nearest to the new place
// (keeping its destination). Only a new position is followed: an object turned, scaled or set
// where it already stands leaves the agent walking as before. Agents steer around each other.
//
// Enabling attaches the agent at the mesh point nearest to its object (within 2 m across and 3 m
// up or down) and clears isStopped; disabling detaches it and forgets its path.
//
// Scene fields: "speed" (3.5 m/s), "acceleration" (8 m/s²), "angularSpeed" (120 degrees/s),
// "stoppingDistance" (0 m), "baseOffset" (0 m), "radius" (0.5 m, for steering around others),
// "height" (2 m), "autoBraking" (true: slow down so as to stop at the stopping distance),
// "updateRotation" (true: turn the object toward where it walks, at angularSpeed).
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace engine {

class NavWorld;
struct NavPath;

class NavMeshAgent : public Component {
 public:
  ~NavMeshAgent() override;

  float speed = 3.5f;
  float acceleration = 8.0f;
  float angularSpeed = 120.0f;
  float stoppingDistance = 0.0f;
  float baseOffset = 0.0f;
  float radius = 0.5f;
  float height = 2.0f;
  bool autoBraking = true;
  bool updateRotation = true;

  // Asks for a path to the mesh point nearest to `target`. The same target again changes nothing
  // (no new plan). False when the agent is not on a mesh or no mesh point is near the target.
  bool setDestination(Vec3 target);
  // The mesh point the agent is heading for (where it stands when it has no destination).
  Vec3 destination() const;
  bool hasDestination() const { return hasDestination_; }
  // Forgets the destination and path; the agent slows to a stop.
  void resetPath();

  // True from setDestination until its path has been computed.
  bool pathPending() const { return pending_; }
  // True while the agent has a computed path (it stays after arrival until reset).
  bool hasPath() const;
  // Metres left along the path: to the destination, or to the end of a partial path when the
  // destination cannot be reached. 0 without a path; infinity while the path is pending.
  float remainingDistance() const;
  // The path's corners from the agent on (empty without a path).
  NavPath path() const;

  // Stopping keeps the destination and path; the agent slows to a stop at its acceleration and
  // goes on when resumed.
  bool isStopped() const { return stopped_; }
  void setStopped(bool stopped) { stopped_ = stopped; }

  // Puts the agent at the mesh point nearest to `position` and forgets its path. A disabled agent
  // moves its object there, so that enabling it lands there. False when no mesh point is near.
  bool warp(Vec3 position);

  // The agent's velocity on the mesh (m/s); setting it overrides the steering for this step.
  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  // The agent's mesh position (its object's position less baseOffset when attached).
  Vec3 position() const;
  // True while attached to a mesh.
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }

  void fields(Fields& f) override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class NavWorld;
  struct Step;
  bool attach();
  void detach();
  bool request(Vec3 target);
  void beforeStep();
  void afterStep(float dt);
  float brakingSpeed() const;
  // The corners of the crowd's path from the agent on, into `verts` (x, y, z each; room for the
  // most a path gives); -1 without a path.
  int cornersAhead(float* verts) const;
  void notePlaced();  // after the agent put its object where it stands

  NavWorld* world_ = nullptr;
  int crowdIndex_ = -1;
  bool hasDestination_ = false;
  bool pending_ = false;
  bool stopped_ = false;
  bool warned_ = false;
  Vec3 requested_{};  // the target as asked
  Vec3 target_{};     // its mesh point
  // The object's pose version and position (as read back) when the agent last placed it.
  unsigned long long writtenPose_ = ~0ull;
  Vec3 writtenPosition_{};
  mutable long long remainingStep_ = -1;
  mutable float remaining_ = 0;
};

}  // namespace engine
