#pragma once
// NewCustomEnemy: a monster that hunts in pairs. Two objects carry it, each naming the other as its
// partner (`yourenemy`). It has no sight: it goes by distance, through walls.
//
// state: 0 idle (nothing runs until something sets it), 1 patrol and chase, 2 kill, 5 frozen.
// Each frame, in this order:
//   1. dis = 7 m when a third-person body was found last frame, else 5 m;
//   2. the master of the pair holds its partner back: when the two are farther apart than dis
//      neither is blind, when closer the partner is blind (it keeps patrolling);
//   3. state 1: the agent on, the patrol step; then state 5: the agent off; then state 2: the
//      agent on, the kill step (a patrol step that starts the kill runs its first step at once);
//   4. the third-person body (tagged "player") is looked up again.
// Patrol step: dist2 = distance to the player. Within 8 m the warning shows (0.2 s on, 0.5 s
// shown, then it may come again). From 5 m or while blind it patrols: within 2 m of node i a new
// i is drawn from 0 to the count − 2 (the last node is never drawn), and the agent heads for node
// i. Closer (and not blind) it chases: the member that runs the election (iammain) makes the one
// of the two nearer the player the master; the agent heads for the player; within 1.5 m the
// "attack" trigger fires and the kill starts.
// Kill step, every frame: the monster faces the player, the overlay camera shows it, the player's
// field of view falls by 30 degrees a second down to 40, the controls stop, the camera turns to the
// monster's face. Once per kill the fade starts and the kill sound (soundname) plays. 2.3 s on the
// screen fades to black; a second later the revive window opens, the monster moves to a random
// node and both members freeze (5). The pair posts no DEATH and no INPUT_OFF.
// Revive (called by the revive manager for both members): a random node, both frozen, this member
// patrols again 2.3 s later; the controls come back, the field of view is 60, the screen fades in.
//
// With fewer than two patrol nodes a member logs once and does not patrol. Unset nodes are every
// object tagged "node"; unset player references are the level's player and player camera.
//
// Scene fields: "nodes", "ch", "state", "anim", "warring", "iammain", "enemyCamera",
// "replacementShader", "monsterOverlayCamera", "playerCamera", "monsterFaceZoomPoint",
// "soundname", "yourenemy", "master".
#include <memory>
#include <string>
#include <vector>

#include "core/kept_find.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/camera.h"
#include "engine/render/shader.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"
#include "level/revive_manager.h"

namespace game {

class NewCustomEnemy : public RevivedMonster {
 public:
  static constexpr float kWarnDistance = 8.0f;     // m
  static constexpr float kChaseDistance = 5.0f;    // m
  static constexpr float kKillDistance = 1.5f;     // m
  static constexpr float kNodeReached = 2.0f;      // m
  static constexpr float kKillFieldOfView = 40.0f;
  static constexpr float kRevivedFieldOfView = 60.0f;

  std::vector<engine::Ref<engine::Object>> nodes;
  engine::Ref<engine::Object> ch;
  int state = 0;
  int i = 1;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Object> warring;
  bool iammain = false;
  engine::Ref<engine::Camera> enemyCamera;
  float dist2 = 0;
  engine::Ref<engine::Camera> monsterOverlayCamera;
  engine::Ref<engine::Object> playerCamera;
  engine::Ref<engine::Object> monsterFaceZoomPoint;
  std::string soundname;
  engine::Ref<engine::Object> yourenemy;
  bool master = false;
  engine::Ref<engine::Object> third;
  bool blinde = false;

  void patrol();
  void kill();
  void Revive() override;
  NewCustomEnemy* Partner() const;
  float Dis() const { return dis; }

  void fields(engine::Fields& f) override;
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

 private:
  engine::Routine warnining();
  engine::Routine ScreenFader();
  engine::Routine returna();
  // Index of a random node, the last excepted; false (logged once) with fewer than two nodes.
  bool drawNode(int& index);
  void placeAtRandomNode();
  void freezePair();

  KeptFind thirdFind_;  // the object tagged "player", looked up every frame

  std::shared_ptr<engine::Shader> replacementShader;
  bool warn = true;
  bool once = true;
  float dis = kChaseDistance;
  engine::Ref<engine::AudioSource> source_;
  bool nodesWarned_ = false;
};

}  // namespace game
