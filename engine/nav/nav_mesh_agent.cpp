// The navigation agent on top of a Detour crowd agent.
//
// The crowd agent holds the agent's corridor, walls and motion; the world plans the corridor
// (engine/nav/nav_plan.cpp) and steps the agent along it and round others as the crowd would
// (engine/nav/nav_crowd_step.cpp). On top of it this file adds what the game expects of an agent:
// the stopping distance and braking (by capping the crowd agent's speed each step), the stopped
// flag that keeps the path, warping (also while disabled), re-attaching on enable, following its
// object when code moves it, turning the object toward its velocity, and the "same destination,
// no new plan" rule.
#include "engine/nav/nav_mesh_agent.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/data/fields.h"
#include "engine/nav/nav_internal.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"

namespace engine {

namespace {

const Vec3 kAttachExtents{2, 3, 2};
const Vec3 kTargetExtents{2, 4, 2};
constexpr float kSameTarget = 1e-4f;  // m: a destination this close to the last one is the same
constexpr float kFollowSlide = 1.0f;  // m: external moves up to this slide along the mesh
// m: an agent comes to rest this much inside its stopping distance, so that "remaining distance
// below the stopping distance" reads true once it has stopped (the crowd's corners and the path's
// length may differ in the last digits; resting exactly on the mark would leave it false for good).
constexpr float kRestInside = 0.02f;
constexpr int kPathCorners = 256;

bool tracking(unsigned char state) {
  return state == DT_CROWDAGENT_TARGET_VALID || state == DT_CROWDAGENT_TARGET_REQUESTING ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE || state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

NavMeshAgent::~NavMeshAgent() {
  if (world_) detach(), world_->removeAgent(*this);
}

void NavMeshAgent::fields(Fields& f) {
  f("speed", speed);
  f("acceleration", acceleration);
  f("angularSpeed", angularSpeed);
  f("stoppingDistance", stoppingDistance);
  f("baseOffset", baseOffset);
  f("radius", radius);
  f("height", height);
  f("autoBraking", autoBraking);
  f("updateRotation", updateRotation);
}

void NavMeshAgent::onEnable() {
  world_ = &NavWorld::of(runtime());
  stopped_ = false;
  warned_ = false;
  world_->addAgent(*this);
  if (!world_->impl().built) {
    // Nothing built yet (the world was made after the scene): build from what is there now.
    static_cast<void>(world_->buildFromScene());
  }
  if (crowdIndex_ < 0) attach();
}

void NavMeshAgent::onDisable() {
  if (!world_) return;
  detach();
  world_->removeAgent(*this);
  hasDestination_ = false;
  pending_ = false;
}

static dtCrowdAgentParams paramsOf(const NavMeshAgent& a, float maxSpeed) {
  dtCrowdAgentParams p{};
  p.radius = a.radius > 0.01f ? a.radius : 0.01f;
  p.height = a.height > 0.01f ? a.height : 0.01f;
  p.maxAcceleration = a.acceleration > 0 ? a.acceleration : 0;
  p.maxSpeed = maxSpeed > 0 ? maxSpeed : 0;
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.separationWeight = 2;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS |
                  DT_CROWD_OPTIMIZE_TOPO;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  p.userData = const_cast<NavMeshAgent*>(&a);
  return p;
}

bool NavMeshAgent::attach() {
  detach();
  NavWorld::Impl& w = world_->impl();
  if (!w.crowd) return false;
  Vec3 feet = transform().position() - Vec3{0, baseOffset, 0};
  dtPolyRef ref = 0;
  Vec3 at;
  if (!w.nearest(feet, kAttachExtents, ref, at)) {
    if (!warned_) log::warn("The navigation agent of \"{}\" is not near the navigation mesh; it stays put", object().name());
    warned_ = true;
    return false;
  }
  dtCrowdAgentParams p = paramsOf(*this, speed);
  crowdIndex_ = w.crowd->addAgent(Float3(at), &p);
  if (crowdIndex_ < 0 && world_->growCrowd()) crowdIndex_ = w.crowd->addAgent(Float3(at), &p);
  if (crowdIndex_ < 0) {
    log::error("Too many navigation agents; the one of \"{}\" stays put", object().name());
    return false;
  }
  transform().setPosition(at + Vec3{0, baseOffset, 0});
  notePlaced();
  remainingStep_ = -1;
  return true;
}

void NavMeshAgent::detach() {
  if (crowdIndex_ >= 0 && world_ && world_->impl().crowd) {
    world_->impl().crowd->removeAgent(crowdIndex_);
    world_->impl().placedOf(crowdIndex_) = {};
  }
  crowdIndex_ = -1;
}

bool NavMeshAgent::request(Vec3 target) {
  NavWorld::Impl& w = world_->impl();
  dtPolyRef ref = 0;
  Vec3 at;
  if (!w.nearest(target, kTargetExtents, ref, at)) return false;
  if (!w.crowd->requestMoveTarget(crowdIndex_, ref, Float3(at))) return false;
  requested_ = target;
  target_ = at;
  hasDestination_ = true;
  pending_ = true;
  remainingStep_ = -1;
  return true;
}

bool NavMeshAgent::setDestination(Vec3 target) {
  if (crowdIndex_ < 0) {
    if (!warned_) log::warn("The navigation agent of \"{}\" is not on a navigation mesh; it cannot set a destination", object().name());
    warned_ = true;
    return false;
  }
  if (hasDestination_ && distance(target, requested_) <= kSameTarget) return true;
  return request(target);
}

Vec3 NavMeshAgent::destination() const { return hasDestination_ ? target_ : position(); }

void NavMeshAgent::resetPath() {
  if (crowdIndex_ >= 0) world_->impl().crowd->resetMoveTarget(crowdIndex_);
  hasDestination_ = false;
  pending_ = false;
  remainingStep_ = -1;
}

bool NavMeshAgent::hasPath() const {
  if (crowdIndex_ < 0 || !hasDestination_ || pending_) return false;
  return tracking(world_->impl().crowd->getAgent(crowdIndex_)->targetState);
}

int NavMeshAgent::cornersAhead(float* verts) const {
  if (crowdIndex_ < 0 || !hasDestination_) return -1;
  NavWorld::Impl& w = world_->impl();
  const dtCrowdAgent* ag = w.crowd->getAgent(crowdIndex_);
  if (!tracking(ag->targetState)) return -1;
  unsigned char flags[kPathCorners];
  dtPolyRef polys[kPathCorners];
  const int n = w.cornersOf(ag->corridor, verts, flags, polys, kPathCorners, w.edgesOf(crowdIndex_));
  if (n >= 0) return n;
  // findCorners does not change the corridor; Detour declares it non-const only for its query.
  return const_cast<dtPathCorridor&>(ag->corridor).findCorners(verts, flags, polys, kPathCorners, w.query.get(), &w.filter);
}

NavPath NavMeshAgent::path() const {
  NavPath out;
  float verts[kPathCorners * 3];
  const int n = cornersAhead(verts);
  if (n < 0) return out;
  const dtCrowdAgent* ag = world_->impl().crowd->getAgent(crowdIndex_);
  out.corners.push_back(toVec3(ag->npos));
  for (int i = 0; i < n; ++i) out.corners.push_back(toVec3(&verts[i * 3]));
  out.status = ag->partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  return out;
}

float NavMeshAgent::remainingDistance() const {
  if (pending_) return std::numeric_limits<float>::infinity();
  if (crowdIndex_ < 0 || !hasDestination_) return 0;
  long long step = world_->impl().stepCount;
  if (remainingStep_ != step) {
    // The length of path(), summed the same way, without building the path: game code asks for
    // it every frame.
    float verts[kPathCorners * 3];
    const int n = cornersAhead(verts);
    float length = 0;
    if (n >= 0) {
      Vec3 from = toVec3(world_->impl().crowd->getAgent(crowdIndex_)->npos);
      for (int i = 0; i < n; ++i) {
        const Vec3 to = toVec3(&verts[i * 3]);
        length += distance(from, to);
        from = to;
      }
    }
    remaining_ = length;
    remainingStep_ = step;
  }
  return remaining_;
}

bool NavMeshAgent::warp(Vec3 position) {
  if (crowdIndex_ < 0 || !world_ || !world_->impl().crowd) {
    // Detached: move the object, so that attaching (enabling) lands at the mesh point nearest here.
    transform().setPosition(position + Vec3{0, baseOffset, 0});
    notePlaced();
    hasDestination_ = false;
    pending_ = false;
    return true;
  }
  dtPolyRef ref = 0;
  Vec3 at;
  if (!world_->impl().nearest(position, kAttachExtents, ref, at)) {
    log::warn("The navigation agent of \"{}\" cannot warp: no navigation mesh near there", object().name());
    return false;
  }
  transform().setPosition(at + Vec3{0, baseOffset, 0});
  hasDestination_ = false;
  pending_ = false;
  return attach();
}

Vec3 NavMeshAgent::velocity() const {
  if (crowdIndex_ < 0) return {};
  return toVec3(world_->impl().crowd->getAgent(crowdIndex_)->vel);
}

void NavMeshAgent::setVelocity(Vec3 v) {
  if (crowdIndex_ < 0) return;
  dtCrowdAgent* ag = world_->impl().crowd->getEditableAgent(crowdIndex_);
  Float3 f(v);
  dtVcopy(ag->vel, f);
  dtVcopy(ag->dvel, f);
}

Vec3 NavMeshAgent::position() const {
  if (crowdIndex_ < 0) return transform().position() - Vec3{0, baseOffset, 0};
  return toVec3(world_->impl().crowd->getAgent(crowdIndex_)->npos);
}

// ---------------------------------------------------------------- stepping

void NavMeshAgent::notePlaced() {
  const Transform& t = transform();
  writtenPose_ = t.poseVersion();
  // At the top of the scene the position is the local one, as set; under a parent it is worked out.
  writtenPosition_ = t.parent() ? t.position() : t.localPosition();
}

// The speed the crowd may use this step: 0 when stopped or within the stopping distance of the
// path's end; with auto-braking, no more than lets it stop at the stopping distance.
float NavMeshAgent::brakingSpeed() const {
  if (stopped_) return 0;
  const dtCrowdAgent* ag = world_->impl().crowd->getAgent(crowdIndex_);
  if (!hasDestination_ || pending_ || ag->ncorners == 0) return speed;
  // The crowd's corners (up to four) give the distance left when the end is among them.
  const bool endInSight = (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
  if (!endInSight) return speed;
  float left = dtVdist(ag->npos, &ag->cornerVerts[0]);
  for (int i = 1; i < ag->ncorners; ++i) left += dtVdist(&ag->cornerVerts[(i - 1) * 3], &ag->cornerVerts[i * 3]);
  float beyond = left - std::max(stoppingDistance - kRestInside, 0.0f);
  if (beyond <= 0) return 0;
  if (!autoBraking) return speed;
  return std::min(speed, std::sqrt(2 * std::max(acceleration, 0.01f) * beyond));
}

void NavMeshAgent::beforeStep() {
  NavWorld::Impl& w = world_->impl();
  dtCrowdAgent* ag = w.crowd->getEditableAgent(crowdIndex_);
  Transform& t = transform();
  // A new pose with the position as the agent left it: the object was turned, scaled or set back
  // where it stood (a monster's animator writes its pose every frame). Nothing to follow; following
  // would re-place the agent and make it gather its walls again. The position read back is what
  // counts, not the one asked for: under a parent the two differ by a rounding.
  if (t.poseVersion() != writtenPose_ && t.position() == writtenPosition_) writtenPose_ = t.poseVersion();
  if (t.poseVersion() != writtenPose_) {
    // Other code moved the object: follow it.
    Vec3 feet = t.position() - Vec3{0, baseOffset, 0};
    if (distance(feet, toVec3(ag->npos)) <= kFollowSlide && ag->corridor.getPathCount() > 0) {
      ag->corridor.movePosition(Float3(feet), w.query.get(), &w.filter);
      dtVcopy(ag->npos, ag->corridor.getPos());
      ag->boundary.reset();
      w.forgetOwed(*ag);
    } else {
      bool had = hasDestination_;
      Vec3 goal = requested_;
      hasDestination_ = false;
      if (!attach()) return;
      ag = w.crowd->getEditableAgent(crowdIndex_);
      if (had) request(goal);
    }
    writtenPose_ = ~0ull;  // placed again after the step
  }
  dtCrowdAgentParams p = paramsOf(*this, brakingSpeed());
  w.crowd->updateAgentParameters(crowdIndex_, &p);
}

void NavMeshAgent::afterStep(float dt) {
  const dtCrowdAgent* ag = world_->impl().crowd->getAgent(crowdIndex_);
  Transform& t = transform();
  const Vec3 placed = toVec3(ag->npos) + Vec3{0, baseOffset, 0};
  const Vec3 flat{ag->vel[0], 0, ag->vel[2]};
  const bool turns = updateRotation && flat.sqrLength() > 1e-4f;
  NavWorld::Impl::Placed& last = world_->impl().placedOf(crowdIndex_);
  // Position and turn in one write: the object's children and watchers hear of one change, not
  // two. The turn starts from the rotation as it stood, which placing the object does not change.
  // An agent that stands where this put it last, its pose untouched since, is left as it is:
  // placing it there again would work out the same local position and change nothing (a resting
  // rat under its parent would have it worked out every frame).
  if (turns) {
    t.setPositionAndRotation(placed, rotateTowards(t.parent() ? t.rotation() : t.localRotation(), Quat::lookRotation(flat),
                                                   std::max(angularSpeed, 0.0f) * dt));
    notePlaced();
  } else if (last.who != this || t.poseVersion() != last.pose || std::memcmp(&placed, &last.at, sizeof placed) != 0) {
    t.setPosition(placed);
    notePlaced();
  }
  last = {this, t.poseVersion(), placed};
  if (pending_ && ag->targetState != DT_CROWDAGENT_TARGET_REQUESTING && ag->targetState != DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE &&
      ag->targetState != DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) {
    pending_ = false;
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) hasDestination_ = false;  // the crowd could not plan it
  }
  remainingStep_ = -1;
}

}  // namespace engine
