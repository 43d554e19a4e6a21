#include "enemies/navmesh_tilt.h"

#include <cstring>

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
  if (deathSequence) {
    if (engine::Object* player = PlayerManager::Instance()->Player()) model.lookAt(player->transform().position());
    return;
  }
  if (monsterParent) model.setPosition(monsterParent->transform().position());
  if (!agent) return;

  const engine::Vec3 at = agent->transform().position();
  agentAheadPosition = at + agent->transform().forward() * lookAhead;
  // The mesh answers the same point the same way: it is asked again only when the point moved
  // (to the bit: even a zero of the other sign may come back in the answer) or the mesh is
  // another one.
  const engine::NavWorld& nav = engine::NavWorld::of(runtime());
  const std::uint64_t mesh = nav.hasMesh() ? nav.meshHash() : 0;
  if (!sampled_ || std::memcmp(&agentAheadPosition, &sampledAt_, sizeof sampledAt_) != 0 || mesh != sampledMesh_) {
    engine::NavMeshHit hit;
    sampleFound_ = nav.samplePosition(agentAheadPosition, kSampleRadius, hit);
    if (sampleFound_) sampledPoint_ = hit.position;
    sampled_ = true;
    sampledAt_ = agentAheadPosition;
    sampledMesh_ = mesh;
  }
  if (!sampleFound_) return;
  hitPoint = sampledPoint_;
  const engine::Quat toward = engine::Quat::lookRotation(hitPoint - at);
  const engine::Quat eased = engine::lerp(model.rotation(), toward, engine::Time::deltaTime() * 10);
  const engine::Vec3 heading = toward.eulerAngles();
  model.setRotation(engine::Quat::euler(eased.eulerAngles().x, heading.y, heading.z));
}

}  // namespace game
