/*
 * Drives the sprint button through sprint, cooldown and idle, using one countdown routine for both
 * timed phases. Countdown reports its end to CountdownFinished, which reads isActive and
 * isCooldownActive to choose the next phase. At most one countdown runs at a time, and
 * countdownRoutine holds it so that the potion can stop it.
 */
#include "level/sprint.h"

#include "core/enums.h"
#include "core/game_state.h"
#include "core/message_bus.h"
#include "core/utils.h"
#include "engine/data/fields.h"
#include "engine/input/footsteps.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "level/pause_manager.h"
#include "level/player_manager.h"

namespace game {

void SprintManager::fields(engine::Fields& f) {
  f("counter", counter);
  f("buttonSprint", buttonSprint);
  f("MENU", MENU);
  f("onlyospital", onlyospital);
}

void SprintManager::onStart() {
  tim = kCooldown;
  ShowCounter("");
  if (engine::Object* player = PlayerManager::Instance()->Player())
    playerController = player->getComponent<engine::FirstPersonController>();
  // Outside first-person runs, or with onlyospital set, playerCamera stays empty and Run switches
  // only the controller.
  if (!onlyospital && GameState::mkmkmkmkm == cam::fps)
    if (engine::Object* camera = PlayerManager::Instance()->PlayerCamera())
      playerCamera = camera->getComponent<engine::FirstPersonCamera>();
  MessageBus::AddObserver(Messages::SPRINT_EFFECT, this, &SprintManager::StartSprintEffect);
}

void SprintManager::ShowCounter(const std::string& text) {
  if (!counter) return;
  counter->setText(text);
  counter->setEnabled(!text.empty());  // an idle button shows no empty label
}

void SprintManager::Run(bool on) {
  if (playerController) playerController->setStateActive("Run", on);
  if (playerCamera && GameState::mkmkmkmkm == cam::fps) playerCamera->setStateActive("Run", on);
}

void SprintManager::StartSprint(int t) {
  if (isActive || isCooldownActive) return;
  v = true;
  Run(true);
  countdownRoutine = startRoutine(Countdown(t));
  isActive = true;
}

void SprintManager::StartCooldown(int t) {
  Run(false);
  // With cooldowns off the sprint still stops, but the button stays usable and CountdownFinished
  // returns it to idle.
  if (firttim) return;
  isCooldownActive = true;
  countdownRoutine = startRoutine(Countdown(t));
  if (buttonSprint) buttonSprint->setInteractable(false);
}

void SprintManager::CountdownFinished() {
  if (isActive) {
    StartCooldown(tim);
    // Cleared in the same branch that starts the cooldown. The else below matters:
    // isCooldownActive may have just been set, and the new cooldown must not end in this call.
    isActive = false;
  } else if (isCooldownActive) {
    isCooldownActive = false;
    if (buttonSprint) buttonSprint->setInteractable(true);
    ShowCounter("");
  }
}

void SprintManager::StartSprintEffect(bool shouldStart) {
  if (!shouldStart) return;
  // The old countdown must stop first, or it would keep writing the label and later end the new
  // sprint early.
  if (isActive || isCooldownActive) stopRoutine(countdownRoutine);
  if (isActive) {
    if (playerController) playerController->setStateActive("Run", false);
    // StartSprint refuses to run while either flag is set, so both are cleared before it is
    // called.
    isActive = false;
  }
  if (isCooldownActive) {
    isCooldownActive = false;
    if (buttonSprint) buttonSprint->setInteractable(true);
  }
  StartSprint(kPotionSprint);
}

void SprintManager::opensprintad(bool open) {
  if (firttim) {
    if (MENU)
      if (auto* canvas = MENU->getComponent<engine::Canvas>()) canvas->setEnabled(open);
    if (open) PauseManager::Instance()->PauseOn(true);
  }
  // Set after the check above, so the first call shows no window whatever `open` says. A cooldown
  // already running still counts to its end.
  tim = 0;
  firttim = true;
}

engine::Routine SprintManager::Countdown(int timeLeft) {
  for (;;) {
    // Tested before the decrement, so Countdown(3) shows 2, 1 and 0 for a second each and finishes
    // after three seconds.
    if (timeLeft <= 0) {
      ShowCounter("");
      CountdownFinished();
      co_return;
    }
    --timeLeft;
    spdlog::debug("sprint: {}", timeLeft);
    auto* steps = runtime().findObjectOfType<engine::Footsteps>();
    std::string prefix;
    // The first step decides the style: a sprint of 7 starts at 6 and keeps v true, while one of 8
    // starts at 7, clears v and stays plain even below 6.
    if (timeLeft <= 6 && v) {
      prefix = "0:0";
      if (steps) steps->setTimeInterval(kQuickSteps);
    } else {
      v = false;
      prefix = "O:";
      if (steps) steps->setTimeInterval(kNormalSteps);
    }
    ShowCounter(prefix + std::to_string(timeLeft));
    co_await Diderivud::Utils::GetDelay(1);
  }
}

engine::Routine SprintEffect::StartEffect() {
  MessageBus::Post(Messages::SPRINT_EFFECT, true);
  co_await engine::wait::nextFrame();
}

void SprintAnimatorHandler::fields(engine::Fields& f) { f("animator", animator); }

void SprintAnimatorHandler::onStart() {
  MessageBus::AddObserver(Messages::SPRINT_EFFECT, this, &SprintAnimatorHandler::HighlightSprint);
}

// The flag is ignored: any SPRINT_EFFECT message fires the trigger.
void SprintAnimatorHandler::HighlightSprint(bool) {
  if (animator) animator->setTrigger("highlight");
}

}  // namespace game
