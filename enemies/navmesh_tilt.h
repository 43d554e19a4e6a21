#pragma once
// RotateAccordingToNavmeshCurvature (on the monster's object, beside its navigation agent) makes
// the visible model `monsterT` follow the slope of the navigation mesh on stairs and ramps. When
// the scene starts the model is detached from its parent (keeping its world pose); every frame it
// then takes its former parent's position (not its rotation), and turns towards the mesh point
// nearest (within 0.2 m, any area) to the point `lookAhead` metres ahead of the agent: the heading
// follows the agent at once, the pitch eases in (factor frame time x 10). With no mesh point that
// close the model keeps its rotation. The mesh is asked about every kResampleDistance of the
// walk, not every frame, and on a level floor only once the agent's height changes (see
// onUpdate). From DEATH to REVIVE the model only faces the player.
//
// Scene fields: RotateAccordingToNavmeshCurvature "lookAhead" (0.1 m), "monsterT".
#include <cstdint>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"
#include "engine/scene/object.h"

namespace game {

class RotateAccordingToNavmeshCurvature : public engine::Component {
 public:
  static constexpr float kSampleRadius = 0.2f;  // m
  // The mesh is asked again once the point ahead went this far from where it was asked (m).
  static constexpr float kResampleDistance = 0.1f;
  // An answer this close to the point ahead, lowered by the agent's base offset, is the floor
  // under that point, level with the agent (m).
  static constexpr float kLevelTolerance = 0.001f;

  void StartDeathSequence() { deathSequence = true; }
  void Revive() { deathSequence = false; }

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;

 private:
  float lookAhead = 0.1f;
  engine::Ref<engine::Object> monsterT;
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::Object> monsterParent;
  bool deathSequence = false;
  engine::Vec3 agentAheadPosition{};
  engine::Vec3 hitPoint{};
  // The last mesh sample: where it was asked, of which mesh (its hash, 0 without one), the answer.
  bool sampled_ = false, sampleFound_ = false;
  float pitch_ = 0;                      // the model's pitch as last tilted (degrees)
  unsigned long long tiltedAt_ = ~0ull;  // the model's pose version after its last tilt
  bool levelAhead_ = false;  // the last answer was the floor under the point ahead, level with the agent
  engine::Vec3 sampledAt_{}, sampledPoint_{};
  std::uint64_t sampledMesh_ = 0;
};

}  // namespace game
