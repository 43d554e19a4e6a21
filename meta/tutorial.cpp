/*
 * Shows tutorial tips over the game and pulses a tap icon in the scene. An interaction tip starts
 * from a trigger the player enters, pauses the game and stays until CloseTip hides the panels and
 * resumes. The movement tip leaves the game running and closes itself through a routine that
 * watches the player's position. Interaction tips depend on the stored finished flag, which the
 * manager sets in its own onStart; the movement tip does not check it.
 */
#include "meta/tutorial.h"

#include <cmath>

#include "core/game_state.h"
#include "core/message_bus.h"
#include "core/utils.h"
#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/scene/runtime.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "level/pause_manager.h"
#include "level/player_manager.h"

namespace game {
namespace {

void show(const engine::Ref<engine::Object>& o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

void TutorialManager::fields(engine::Fields& f) {
  f("varnel", varnel);
  f("map", map);
  f("journal", journal);
  f("moveControls", moveControls);
  f("interaction", interaction);
  f("isTipOpen", isTipOpen);
  f("sprintButton", sprintButton);
  f("pauseButton", pauseButton);
  f("pauseImage", pauseImage);
  f("howManyTipsTutorialContain", howManyTipsTutorialContain);
  f("tipsRevealed", tipsRevealed);
  f("journalCounter", journalCounter);
}

bool TutorialManager::ShouldPlayTutorial() {
  return !GameState::TutorialFinished() && GameState::currentLevel == Level::Mansion;
}

void TutorialManager::TutorialCompleted() { GameState::SetTutorialFinished(true); }

void TutorialManager::onStart() {
  TutorialCompleted();
  // The tutorial is finished from here on, so the tips of the HUD buttons never come.
}

void TutorialManager::OpenTip() {
  // The old value is compared, so the call that raises the count from 3 to 4 marks the tutorial
  // finished.
  if (tipsRevealed++ == 3) TutorialCompleted();
  isTipOpen = true;
  if (PauseManager* pause = PauseManager::Instance()) pause->PauseOn(false);
}

void TutorialManager::CloseTip() {
  isTipOpen = false;
  // Resumes only if the game is paused, since the movement tip also closes through here without
  // having paused it.
  if (PauseManager::HasInstance() && PauseManager::Instance()->isPaused) PauseManager::Instance()->PauseOff();
  show(varnel, false);
  show(map, false);
  show(journal, false);
  show(moveControls, false);
  show(interaction, false);
}

void TutorialManager::Interaction() {
  if (!ShouldPlayTutorial()) return;
  OpenTip();
  show(interaction, true);
}

void TutorialManager::MoveControls() {
  show(moveControls, true);
  isTipOpen = true;
  startRoutine(CheckIfPlayerHasMoved());
}

engine::Routine TutorialManager::CheckIfPlayerHasMoved() {
  engine::Object* player = PlayerManager::Instance()->Player();
  if (!player) co_return;
  engine::Ref<engine::Object> watched(player);
  const engine::Vec3 from = player->transform().position();
  // This is the squared straight distance from the start, so the limit of 0.2 is about 0.45 units:
  // 0.4 away gives 0.16 and waits, 0.5 gives 0.25 and ends. A player that has disappeared counts
  // as moved, which keeps the loop from running forever.
  auto moved = [&] { return watched ? (watched->transform().position() - from).sqrLength() : 1.0f; };
  while (moved() < 0.2f) co_await Diderivud::Utils::GetDelay(0.3f);
  // Cleared before the message is posted, so its observers do not find a tip still open.
  isTipOpen = false;
  if (pauseButton) pauseButton->setInteractable(true);
  if (pauseImage) pauseImage->setEnabled(true);
  show(sprintButton, true);
  MessageBus::Post(Messages::MOVEMENT_TUTORIAL_COMPLETED);
  CloseTip();
  tipsRevealed += 1;
}

void TutorialInteractionCollider::onTriggerEnter(engine::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  if (TutorialManager* manager = TutorialManager::Instance()) manager->Interaction();
  // Switched off after the player's first entry, whether or not a tip was shown.
  object().setActive(false);
}

void TutorialTapIcon::fields(engine::Fields& f) {
  f("iconTransformToPulse", iconTransformToPulse);
  f("lookAtPlayerCamera", lookAtPlayerCamera);
  f("pulseSpeed", pulseSpeed);
}

void TutorialTapIcon::onCreate() {
  playerCameraT = PlayerManager::Instance()->PlayerCamera();
  // The fallback must come before the scales are read, as they are taken from the chosen object.
  if (!iconTransformToPulse) iconTransformToPulse = &object();
  scaleStart = iconTransformToPulse->transform().localScale();
  scaleEnd = scaleStart * 0.5f;
}

void TutorialTapIcon::onUpdate() {
  if (!iconTransformToPulse) return;
  engine::Transform& icon = iconTransformToPulse->transform();
  if (lookAtPlayerCamera && playerCameraT) {
    // Facing the camera again changes nothing while neither the icon nor the camera moved since
    // (the pulse below only scales the icon: its place and turn stand).
    const engine::Transform& camera = playerCameraT->transform();
    // The last test catches a different object being assigned as the icon, whose version number
    // could happen to match.
    if (icon.poseVersion() != iconPulsedAt_ || camera.poseVersion() != cameraSeenAt_ || &icon != facing_) {
      icon.lookAt(camera);
      cameraSeenAt_ = camera.poseVersion();
      facing_ = &icon;
    }
  }
  // Ping-pong between 0 and 1: up for a second of pulseSpeed x time, down for the next.
  const float t = static_cast<float>(pulseSpeed * runtime().time().time());
  // The absolute value keeps a negative pulseSpeed in range, since fmod keeps the sign. At speed
  // 1, time 0.5 gives p 0.5 (three quarters of full size), 1 gives half size, 1.5 three quarters
  // again and 2 full size.
  const float phase = std::fmod(std::fabs(t), 2.0f);
  const float p = phase <= 1.0f ? phase : 2.0f - phase;
  // Computed from the stored start scale each frame, so rounding errors do not build up.
  icon.setLocalScale(scaleStart + (scaleEnd - scaleStart) * p);
  // Read after the scaling, so the pulse's own change is not taken for a movement of the icon on
  // the next frame.
  iconPulsedAt_ = icon.poseVersion();
}

}  // namespace game
