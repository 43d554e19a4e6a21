#pragma once
// EnemyParent: what every monster that hunts the player on the navigation mesh shares.
//
// A monster sits on its scene object beside its navigation agent and animator, hidden until the
// enemy manager shows it. It stands idle until the level wakes it (the first MONSTER_ACTIVATED:
// monster sight at the level start and at each use, the third money bag, an ActivateEnemy zone, or
// 1 s into an ENDLESS run); then it is put at a random object tagged "StartingPosition" and its
// main loop runs for the rest of the scene. A later activation changes nothing.
//
// What the base owns:
//  - speeds: the level configuration's patrol and chase speeds for the run (Mobile table); the
//    patrol speed rises by a step at activation and every 60 s after (0.3 in ENDLESS, none on
//    Casual, else 0.1). The agent takes the patrol speed only when a patrol leg starts; no routine
//    applies the chase speed. A run the tables do not cover keeps both at 0.
//  - sight: RaycastPlayer casts one ray of at most kSightDistance (18 m) from the head towards the
//    player's heart against playerRaycastLayers; the player is seen when the first hit is on the
//    layer "LocalPlayer" and the cloak potion is off. There is no view cone; walls in between hide.
//    No ray is cast while the player is cloaked or the heart is beyond the ray's reach and the
//    body's (kPlayerReach): the answer is "not seen" either way. A ray ends just past the heart.
//  - doors: DOOR_DETECTED naming this monster's object sets isDoorDetected and stops the agent
//    (speed 0); the monster's routines react at their next test.
//  - the monster-sight camera: a light (white, range 13) on its object follows the camera's
//    enabled flag every frame; the camera draws with the replacement shader (tag "RenderType").
//  - the default death camera and the base halves of Revive and PlayerWin.
// The behaviour (patrol, chase, search, kill) is the state machine of the monster classes.
//
// Scene start order: the monster's own scene start (player references, speeds, the nodes of the
// monster classes) has to run before its first patrol leg. An activation that arrives earlier
// (another component's scene start may post it first) is held and carried out at the end of the
// monster's scene start.
//
// Failures log and leave the monster idle: no object tagged "StartingPosition" or no agent at
// activation ("Monster ... has no starting position" / "... has no navigation agent").
//
// Scene fields: "raycastOrigin" (the head object), "playerRaycastLayers" (layer names: the walls
// and "LocalPlayer"), "agent", "enemyCamera", "replacementShader", "anim", "monsterFaceZoomPoint",
// "monsterOverlayCamera".
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/shader.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/layers.h"
#include "engine/scene/math.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace game {

// The monster states; the values are fixed.
enum class State : int {
  Inactive = 0,                // no behaviour; a running main loop only waits frame by frame
  Patrolling = 1,              // walking from random patrol node to random patrol node
  Chasing = 2,                 // following the seen player
  Attack = 3,                  // the kill sequence
  __Empty = 4,                 // never entered
  CheckLastKnownLocation = 5,  // walking to where the player was when sight was lost
};

class EnemyParent : public engine::Component {
 public:
  static constexpr float kSightDistance = 18.0f;  // m
  // How far the player's body (its controller's capsule, 1.8 m tall and 0.35 m wide, the heart
  // 1.2 m above its feet) reaches from its heart at most, with room to spare (m).
  static constexpr float kPlayerReach = 2.0f;
  // How far past the heart a sight ray goes at most, for rounding's sake (m).
  static constexpr float kBeyondHeart = 0.5f;
  static constexpr float kCameraLightRange = 13.0f;

  // The head: where sight rays start and the attack distance is measured from.
  engine::Ref<engine::Object> raycastOrigin;

  // ---- Messages ----
  // MONSTER_ACTIVATED: the first one wakes the monster (see the top of this file).
  void Activate();
  // DOOR_DETECTED: reacts only to this monster's own object name.
  void DoorDetected(const std::string& enemyName);
  // CLOAK_EFFECT: while cloaked the player cannot be seen.
  void Cloak(bool isCloaked);

  // ---- Sight ----
  bool RaycastPlayer(engine::Vec3 origin);
  // From the position of raycastOrigin (false without one).
  bool RaycastPlayer();

  // Patrol and chase speeds from the level configuration for the run.
  void SetParametersDependentOnDifficultyLevel();

  void StartFollowMonsterFace();
  void StopFollowMonsterFace();
  bool IsPlayerDead() const { return isPlayerDead; }
  engine::Camera* EnemyCamera() const { return enemyCamera.get(); }

  // ---- Virtual operations ----
  // Undoes the kill: input and camera back, the screen fades in, the death camera stops.
  virtual void Revive();
  // Nothing here; the monster classes start patrolling.
  virtual void SetInitialState() {}
  // Here it only waits frame after frame.
  virtual engine::Routine MainLoop();
  // The default death camera: pulls the player's view to the monster's face.
  virtual engine::Routine FollowMonsterFace();
  // The player escaped: the agent stops, every routine of the monster stops, the main loop idles.
  // A chase cut short ends with CHASE(false), so the chase messages stay paired.
  virtual void PlayerWin();

  void fields(engine::Fields& f) override;
  // Creation: the camera light, the starting positions, the activation and door observers.
  void onCreate() override;
  // Scene start (the monster classes run their own steps first, then this one).
  void onStart() override;
  void onUpdate() override;

 protected:
  // ---- Timed routines ----
  // patrolSpeed += step at once, then every 60 s, without end.
  engine::Routine SpeedIncreasing(float step);
  // ENDLESS: 1 s after the scene starts, MONSTER_ACTIVATED.
  engine::Routine DelayedActivation();
  // One frame, then 0.2 s polls while the agent's path is pending.
  engine::Routine WaitForPathComputedRoutine();
  // The same with 0.1 s polls.
  engine::Routine WaitForPathComputed();
  // Starts WaitForTargetReachedRoutine: one frame, then 0.5 s polls while the remaining distance
  // is at least targetReachedDistance.
  engine::RoutineHandle WaitForTargetReached();
  engine::Routine WaitForTargetReachedRoutine();
  // Every 0.5 s, without end: the agent heads for `target` when there is one.
  engine::Routine UpdateTargetPosition();

  // The monster is on a mesh and may walk (false: logged once).
  bool HasAgent() const;
  // Posts CHASE(on) and remembers whether a chase is announced.
  void PostChase(bool on);

  engine::LayerMask playerRaycastLayers = 0;
  std::vector<std::string> playerRaycastLayerNames;  // the scene's layer names of the mask
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::Object> player;
  engine::Ref<engine::Object> playerCamera;
  engine::Ref<engine::Camera> enemyCamera;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Object> playerT;
  engine::Ref<engine::Object> target;
  engine::Ref<engine::Object> playerHeart;
  float targetReachedDistance = 0.5f;
  bool isActive = false;
  engine::RoutineHandle mainLoop;
  engine::Ref<engine::Camera> playerCameraComponent;
  engine::Ref<engine::Object> monsterFaceZoomPoint;
  engine::Ref<engine::Camera> monsterOverlayCamera;
  bool isPlayerDead = false;
  bool isPlayerCloaked = false;
  std::vector<engine::Ref<engine::Object>> startingPositions;
  float patrolSpeed = 0;
  float chaseSpeed = 0;
  float initialValuePlayerCameraFoV = 60;
  bool isDoorDetected = false;

 private:
  // Activation steps 3 to 5, once the scene start has run.
  void ActivateNow();

  std::shared_ptr<engine::Shader> replacementShader;
  engine::RoutineHandle followMonsterFaceRoutine;
  engine::Ref<engine::Light> cameraLight_;
  bool sceneStarted_ = false;
  bool activationHeld_ = false;
  bool chaseAnnounced_ = false;  // CHASE(true) posted and not yet answered
  mutable bool agentWarned_ = false;
};

}  // namespace game
