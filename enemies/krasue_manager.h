#pragma once
// KrasueManager: the Krasue, the game's main monster, and the state machine every navigation-mesh
// monster runs on top of EnemyParent.
//
// Once active the main loop runs, pass after pass, the routine of the current state and then
// waits a frame; a routine that changes the state lets the next one run in the same pass:
//   Patrolling  a leg to a random node (speed 0 while its path is computed, then patrolSpeed):
//               a door or arrival starts a new leg, seeing the player starts a chase
//   Chasing     CHASE(true); follow the player while seen, re-aimed every 0.1 s; the heart within
//               the attack distance (squared distance to the head below 2) attacks, a door returns
//               to patrol, losing sight searches; then CHASE(false)
//   CheckLastKnownLocation
//               walk to where the player is when the search starts: seeing them chases again,
//               a door or arrival returns to patrol
//   Attack      the kill, below
// The attack distance is tested only in the chase.
//
// The kill, from the moment the chase ends with Attack: at once the third-person body (if any)
// plays "die" and loses its mover, the "attack" trigger fires, DEATH is posted, the main loop
// stops, INPUT_OFF is posted, the first-person look stops, the monster turns to the player and its
// agent stops and switches off, the revive manager's joystick hides, the shout plays, the player's
// field of view eases to 40 over 0.5 s and the death camera pulls the monster's face 1 m in front
// of the player's camera every frame. At 2 s the screen fades to black; at 3 s the "attack"
// trigger is reset; at 4 s the state is Inactive. In third-person view no camera changes.
//
// REVIVE puts the monster at the patrol node farthest from the player (the first of equals) and
// restarts it there. One monster never runs two main loops: the revive stops the running loop, its
// behaviour routine and a kill still in progress before it starts a new loop. With no node to go
// to the monster restarts where it stands. WIN makes it Inactive and stops it for good.
//
// A monster without patrol nodes logs "Monster ... has no patrol nodes and stays idle" and idles.
//
// The monster kinds built on this one (Charlie, the Dog, the Witch, the Double's pair) change only
// the shout and, for the Double, what the kill and the revive do to the third-person body.
//
// Scene fields: those of EnemyParent, plus "soundname" (the shout's variation name).
#include <string>
#include <vector>

#include "core/kept_find.h"
#include "engine/anim/tween.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"
#include "enemies/enemy_parent.h"

namespace game {

class KrasueManager : public EnemyParent {
 public:
  static constexpr float kAttackSqrDistance = 2.0f;  // m², from the head to the heart
  static constexpr float kKillFieldOfView = 40.0f;

  // The third-person body (the object tagged "player"), looked up every frame; empty without one.
  engine::Ref<engine::Object> ch;
  std::string soundname;

  State GetState() const { return state; }

  // target = a random node (the current one may come again); the agent heads there. False when
  // there is no node (logged once).
  bool FindNewTarget();
  // First-person only: the player camera's field of view (each value of the kill tween).
  void UpdateFieldOfView(float f);
  // 3 s, then the "attack" trigger is reset.
  engine::Routine ExampleRoutine();
  void DebugState() {}

  engine::Routine MainLoop() override;
  engine::Routine DoPatrol();
  engine::Routine DoChase();
  engine::Routine DoCheckLastKnownLocation();
  engine::Routine DoAttack();
  engine::Routine FollowMonsterFace() override;
  void SetInitialState() override;
  void Revive() override;
  void PlayerWin() override;

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;

 protected:
  // The shout's audio source, added with its volume follower when the scene starts.
  engine::AudioSource* shoutSource() const { return shoutSource_.get(); }
  // The variation name the kill shouts: soundname here.
  virtual std::string shoutName() const { return soundname; }
  // The third-person body at the kill (it falls and loses its mover) and at the revive (it stands
  // and moves again).
  virtual void killBody();
  virtual void reviveBody();
  // The body's animator bool "die".
  void setBodyDead(bool dead);

  State state = State::Patrolling;
  std::vector<engine::Ref<engine::Object>> nodes;
  engine::Ref<engine::Camera> playerCam;

 private:
  void stopBehaviour();

  engine::Ref<engine::AudioSource> shoutSource_;
  KeptFind bodyFind_;  // the object tagged "player", looked up every frame
  engine::RoutineHandle behaviour_;  // the state routine the main loop waits on
  engine::RoutineHandle attack_;     // the kill, which outlives the main loop it stops
  engine::TweenHandle killTween_;
  bool nodesWarned_ = false;
};

}  // namespace game
