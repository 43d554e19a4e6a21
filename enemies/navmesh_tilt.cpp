#include "enemies/navmesh_tilt.h"

#include <algorithm>
#include <cmath>

#include "core/message_bus.h"
#include "engine/data/fields.h"
#include "engine/nav/nav_world.h"
#include "engine/scene/log.h"
#include "engine/scene/quaternion.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "level/player_manager.h"

namespace game {

void RotateAccordingToNavmeshCurvature::fields(engine::Fields& f) {
  f("lookAhead", lookAhead);
  f("monsterT", monsterT);
}

void RotateAccordingToNavmeshCurvature::onStart() {
  agent = getComponent<engine::NavMeshAgent>();
  if (monsterT) {
    engine::Transform* parent = monsterT->transform().parent();
    monsterParent = parent ? &parent->object() : nullptr;
    monsterT->transform().setParent(nullptr, true);
  } else {
    engine::log::warn("RotateAccordingToNavmeshCurvature on {} has no model to turn", object().name());
  }
  MessageBus::AddObserver(Messages::DEATH, this, &RotateAccordingToNavmeshCurvature::StartDeathSequence);
  MessageBus::AddObserver(Messages::REVIVE, this, &RotateAccordingToNavmeshCurvature::Revive);
}

void RotateAccordingToNavmeshCurvature::onUpdate() {
  if (!monsterT) return;
  engine::Transform& model = monsterT->transform();
  // Whether anything but the tilt turned or moved the model since its last tilt (the death's
  // facing, a revive): then its pitch is read back from its pose.
  const bool turnedElsewhere = model.poseVersion() != tiltedAt_;
  if (deathSequence) {
    if (engine::Object* player = PlayerManager::Instance()->Player()) model.lookAt(player->transform().position());
    return;
  }
  if (monsterParent) model.setPosition(monsterParent->transform().position());
  if (!agent) return;

  const engine::Vec3 at = agent->transform().position();
  agentAheadPosition = at + agent->transform().forward() * lookAhead;
  // The mesh is asked only when its answer can have changed enough to show. Along a floor or a
  // ramp of one slope the mesh point next to the point ahead keeps its place relative to it, so
  // the last answer, moved with the point, stands in for a new one until the point has gone
  // kResampleDistance from where it was asked; another mesh or no answer last time asks again
  // at once. Where the slope changes just ahead, the pitch starts to ease in at most that far late.
  // On a level floor (the last answer was the point ahead itself, at the agent's own height) the
  // mesh is not asked again while the agent's height stands: where a stair or ramp begins ahead,
  // it is asked once the agent's height changes, lookAhead later.
  const engine::NavWorld& nav = engine::NavWorld::of(runtime());
  const std::uint64_t mesh = nav.hasMesh() ? nav.meshHash() : 0;
  const engine::Vec3 moved = agentAheadPosition - sampledAt_;
  const bool level = levelAhead_ && agentAheadPosition.y == sampledAt_.y;
  const bool stale = !sampled_ || !sampleFound_ || mesh != sampledMesh_ ||
                     (!level && moved.sqrLength() >= kResampleDistance * kResampleDistance);
  if (stale) {
    engine::NavMeshHit hit;
    sampleFound_ = nav.samplePosition(agentAheadPosition, kSampleRadius, hit);
    if (sampleFound_) sampledPoint_ = hit.position;
    sampled_ = true;
    sampledAt_ = agentAheadPosition;
    sampledMesh_ = mesh;
    const engine::Vec3 off = sampledPoint_ - (agentAheadPosition - engine::Vec3{0, agent->baseOffset, 0});
    levelAhead_ = sampleFound_ && std::fabs(off.x) <= kLevelTolerance && std::fabs(off.y) <= kLevelTolerance &&
                  std::fabs(off.z) <= kLevelTolerance;
  }
  if (!sampleFound_) return;
  hitPoint = stale ? sampledPoint_ : sampledPoint_ + moved;
  // The heading and pitch of the look toward the mesh point, worked out as angles: the heading is
  // taken at once, the pitch eases from the model's last pitch the shorter way round. A point on
  // top of the agent looks straight ahead along the world's forward, as a look with no direction.
  const engine::Vec3 toward = hitPoint - at;
  const float length = toward.length();
  float heading = 0, pitch = 0;
  if (length > 1e-6f) {
    heading = std::atan2(toward.x, toward.z) * engine::kRadToDeg;
    pitch = -std::asin(std::clamp(toward.y / length, -1.0f, 1.0f)) * engine::kRadToDeg;
  }
  if (turnedElsewhere) pitch_ = model.rotation().eulerAngles().x;
  const float ease = std::clamp(engine::Time::deltaTime() * 10, 0.0f, 1.0f);
  // Both pitches lie within a turn of each other: the difference, folded once, is the shorter way.
  float towardPitch = pitch - pitch_;
  if (towardPitch > 180) towardPitch -= 360;
  else if (towardPitch < -180) towardPitch += 360;
  pitch_ += towardPitch * ease;
  if (pitch_ > 180) pitch_ -= 360;  // kept within (-180, 180]
  else if (pitch_ <= -180) pitch_ += 360;
  // Heading, then pitch, no roll: the turn about the world's up after the one about the right.
  const float halfHeading = heading * engine::kDegToRad * 0.5f, halfPitch = pitch_ * engine::kDegToRad * 0.5f;
  const float sy = std::sin(halfHeading), cy = std::cos(halfHeading);
  const float sx = std::sin(halfPitch), cx = std::cos(halfPitch);
  model.setRotation(engine::Quat{cy * sx, sy * cx, -sy * sx, cy * cx});
  tiltedAt_ = model.poseVersion();
}

}  // namespace game
