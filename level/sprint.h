#pragma once
// Sprint: the player runs for a while, then the sprint button cools down.
//
// SprintManager (scene singleton on the level HUD): StartSprint(t) from the sprint button switches
// the preset state "Run" on (controller, and first-person camera in first-person runs) and counts
// t-1 .. 0 on the button; then, unless cooldowns are off, the button greys out for a 59 s
// cooldown counted the same way. Labels read "O:" + n, except that a sprint of at most 7 s counts
// with "0:0" and quick footsteps (0.3 s) from 6 down; otherwise the footsteps keep 0.5 s.
// The sprint potion (SprintEffect, SPRINT_EFFECT true) cuts any sprint or cooldown short and
// starts a 30 s sprint. opensprintad: the first call only switches cooldowns off for the rest of
// the level (the offer of the sprint window, a rewarded video); later calls show or hide the
// window (showing it pauses the game; hiding it does not unpause).
//
// Scene fields: SprintManager "counter", "buttonSprint", "MENU", "onlyospital"; SprintEffect
// "duration"; SprintAnimatorHandler "animator".
#include <string>

#include "core/custom_singleton.h"
#include "engine/anim/animator.h"
#include "engine/input/first_person.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "level/potions.h"

namespace game {

class SprintManager : public CustomSingleton<SprintManager> {
 public:
  static constexpr int kPotionSprint = 30;     // s
  static constexpr int kCooldown = 59;         // s
  static constexpr float kQuickSteps = 0.3f;   // s between footsteps at the end of a short sprint
  static constexpr float kNormalSteps = 0.5f;  // s

  engine::Ref<engine::Text> counter;
  engine::Ref<engine::Button> buttonSprint;
  engine::Ref<engine::FirstPersonController> playerController;
  engine::Ref<engine::FirstPersonCamera> playerCamera;
  bool isActive = false;
  bool isCooldownActive = false;
  bool firttim = false;  // cooldowns are off
  engine::RoutineHandle countdownRoutine;
  engine::Ref<engine::Object> MENU;
  int tim = 0;
  bool onlyospital = false;
  bool v = true;

  void StartSprint(int t);
  void StartCooldown(int t);
  void CountdownFinished();
  // SPRINT_EFFECT.
  void StartSprintEffect(bool shouldStart);
  void opensprintad(bool open);

  void fields(engine::Fields& f) override;
  void onStart() override;

 private:
  engine::Routine Countdown(int timeLeft);
  void Run(bool on);
  void ShowCounter(const std::string& text);
};

class SprintEffect : public PotionEffect {
 public:
  engine::Routine StartEffect() override;
};

class SprintAnimatorHandler : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;

  // SPRINT_EFFECT.
  void HighlightSprint(bool);

  void fields(engine::Fields& f) override;
  void onStart() override;
};

}  // namespace game
