/*
 * Shows and hides HUD elements in answer to pause and vision messages, and holds some buttons back
 * during the tutorial until the matching discovery is announced. A button's SetUp chooses between
 * subscribing at once, waiting for that announcement and switching its object off. The waiting
 * buttons subscribe to pause and vision only when they appear.
 */
#include "level/hud_hiders.h"

#include "core/game_state.h"
#include "core/message_bus.h"
#include "core/utils.h"
#include "engine/data/fields.h"

namespace game {

bool tutorialRun() { return !GameState::TutorialFinished() && GameState::currentLevel == Level::Mansion; }

// ---------------------------------------------------------------- HideWhenGamePaused

void HideWhenGamePaused::fields(engine::Fields& f) {
  f("panel", panel);
  f("images", images);
  f("text", text);
  f("all", all);
}

void HideWhenGamePaused::SetUp() { BaseSetUp(); }

void HideWhenGamePaused::BaseSetUp() {
  MessageBus::AddObserver(Messages::PAUSE, this, &HideWhenGamePaused::Hide);
  MessageBus::AddObserver(Messages::GHOST_VISION, this, &HideWhenGamePaused::Hide);
  button = getComponent<engine::Button>();
}

void HideWhenGamePaused::Hide(bool isPaused) {
  const bool visible = !isPaused;
  if (panel) panel->setActive(visible);
  if (!images.empty()) {
    for (auto& image : images)
      if (image) image->setEnabled(visible);
    for (auto& o : all)
      if (o) o->setActive(visible);
  }
  if (text) text->setEnabled(visible);
  // An interactable button is left alone; a disabled one is switched on and off again and so ends
  // up disabled as before.
  if (visible && button && !button->interactable()) {
    button->setInteractable(true);
    button->setInteractable(false);
  }
}

// ---------------------------------------------------------------- the HUD action buttons

void VarnelButton::SetUp() {
  if (!tutorialRun()) return BaseSetUp();
  // BaseSetUp waits for the discovery: with the pause observer already in place, the end of a
  // pause would call Hide(false) and show the button too early.
  Hide(true);
  MessageBus::AddObserver(Messages::VARNEL_FOUND, this, &VarnelButton::ShowButton);
}

void VarnelButton::ShowButton() {
  Hide(false);
  BaseSetUp();
}

void JournalButton::SetUp() {
  if (!tutorialRun()) return BaseSetUp();
  Hide(true);
  startRoutine(ListenLater());
}

engine::Routine JournalButton::ListenLater() {
  // Entries unlocked during the delay go unheard here, so the button waits for a later one.
  co_await Diderivud::Utils::GetDelay(3);
  MessageBus::AddObserver(Messages::JOURNAL_ENTRY_UNLOCKED, this, &JournalButton::ShowButton);
}

void JournalButton::ShowButton(const std::string&) {
  Hide(false);
  BaseSetUp();
}

void MapButton::SetUp() {
  // Returns before anything is subscribed, so the end of a pause cannot switch parts of the button
  // on again.
  if (GameState::currentLevel != Level::Mansion) {
    object().setActive(false);
    return;
  }
  if (!tutorialRun()) return BaseSetUp();
  Hide(true);
  MessageBus::AddObserver(Messages::MAP_FRAGMENT_DISCOVERED, this, &MapButton::MapFragment);
}

void MapButton::MapFragment() {
  Hide(false);
  BaseSetUp();
}

void MeatButton::SetUp() {
  if (GameState::currentEnemy != Enemy::Dog) {
    object().setActive(false);
    return;
  }
  BaseSetUp();
}

// ---------------------------------------------------------------- HideWhenEnemyVision

void HideWhenEnemyVision::fields(engine::Fields& f) {
  f("imagesToHide", imagesToHide);
  f("textToHide", textToHide);
}

void HideWhenEnemyVision::onStart() {
  buttonToDisable = getComponent<engine::Button>();
  MessageBus::AddObserver(Messages::GHOST_VISION, this, &HideWhenEnemyVision::HideOrShow);
}

void HideWhenEnemyVision::HideOrShow(bool isEnemyVisionActive) {
  const bool visible = !isEnemyVisionActive;
  for (auto& image : imagesToHide)
    if (image) image->setEnabled(visible);
  // Set outright from the flag, whatever the button's state was before.
  if (buttonToDisable) buttonToDisable->setInteractable(visible);
  if (textToHide) textToHide->setEnabled(visible);
}

}  // namespace game
