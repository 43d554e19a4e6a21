#pragma once
// The running pumpkin of the Halloween mode: a pumpkin character that waits until the player comes
// close, runs off towards a random patrol node in bursts, waiting for the player between bursts,
// and sits down at the node, where the player can catch it with a tap. Each of the first two
// catches raises the run's win coin multiplier by one (1, 2, 3, then it stays); after a catch the
// pumpkin runs to a new node. From the third catch on a tap changes nothing and the pumpkin stays
// seated for the rest of the run. Outside the Halloween mode its object hides when the scene
// starts and never runs.
//
// RunningPumpkinFSM, the main loop, pass after pass (each routine to its end, then one frame):
//   Running           the agent stops while the path is computed (one frame, then 0.2 s polls),
//                     then goes, "pumpkinRun" plays and the "run" trigger fires; every 0.1 s: a
//                     remaining distance below 1 m sits down, more than 2 s of running waits for
//                     the player (the destination is kept); then the waiting giggle and the
//                     "Halloween" sounds stop
//   Sitting           agent stopped, "sit", the catching collider on, PUMPKIN_PICKED_UP heard;
//                     each frame: after a catch the collider goes off, "run", a new node, Running
//   WaitingForPlayer  agent stopped, "wait", the waiting giggle starts; each frame it turns to
//                     look at the player until the player is within 2 m: Running
// The waiting giggle: once a second, while it waits, the pumpkin giggles ("pumpkinSit" of the
// group "Halloween") where the player is on its floor or in its sight; off the player's floor and
// out of sight a giggle still playing stops.
//
// RunningPumpkinPickup (the tap, through the interaction latch): num counts the catches from its
// scene value; the first two raise the multiplier, show "WinCoinMultiplier: xN" as feedback, post
// PUMPKIN_PICKED_UP and set GameState::halloweenMultiplier.
//
// Without patrol nodes the pumpkin logs once and stays where it is.
//
// Scene fields: RunningPumpkinFSM "agent", "animator", "playerRaycastLayers" (layer names),
// "raycastOrigin"; RunningPumpkinPickup "num".
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/layers.h"
#include "engine/scene/quaternion.h"
#include "engine/scene/routine.h"
#include "level/interaction.h"

namespace game {

class RunningPumpkinFSM : public engine::Component {
 public:
  enum class State : int { Inactive = 0, Running = 1, WaitingForPlayer = 2, Sitting = 3 };

  static constexpr float kSitDistance = 1.0f;        // m of the way left
  static constexpr float kBurstSeconds = 2.0f;
  static constexpr float kPlayerNearSqr = 4.0f;      // m², the player within 2 m
  static constexpr float kSightDistance = 35.0f;     // m

  void Activate();
  bool FindNewTarget();
  void PumpkinPickedUp() { pumpkinJustPickedUp = true; }
  void ResetAnimStates();
  bool RaycastPlayer();

  State GetState() const { return state; }

  void fields(engine::Fields& f) override;
  void onStart() override;

 protected:
  std::vector<engine::Ref<engine::Object>> nodes;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::BoxCollider> pickUpCollider;
  engine::RoutineHandle mainLoop;
  engine::LayerMask playerRaycastLayers = 0;
  engine::Ref<engine::Object> playerHeart;

 private:
  engine::Routine MainLoop();
  engine::Routine DoRunning();
  engine::Routine DoWaitingForPlayer();
  engine::Routine DoSitting();
  engine::Routine WaitingSound(std::string variation);
  void stopSounds();

  State state = State::Inactive;
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::Object> raycastOrigin;
  bool pumpkinJustPickedUp = false;
  float runningProbingDelay = 0.1f;
  engine::RoutineHandle soundRoutine;
  std::vector<std::string> layerNames_;
  engine::Ref<engine::AudioSource> source_;
  bool giggling_ = false;  // a giggle the waiting sound started may still play
  bool nodesWarned_ = false;
};

class RunningPumpkinPickup : public Interactable {
 public:
  static constexpr int kCatchesThatCount = 2;

  int num = 0;

  void Clicked() override;
  int Multiplier() const { return multiplier; }

  void fields(engine::Fields& f) override;

 private:
  int multiplier = 1;
  std::string sb;
};

}  // namespace game
