/*
 * Settles a lost game as the screen starts, then offers the ways out of it. onStart reports the
 * run, frees the cursor, picks the panel and pays the reward before the progress bar gets the
 * totals. The buttons pass their choice on through GameState flags, which are set before the next
 * scene is loaded.
 */
#include "meta/game_over.h"

#include "core/custom_events.h"
#include "core/game_state.h"
#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/platform/persistence.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "meta/progress_bar.h"
#include "meta/rewards.h"

namespace game {
namespace {

void load(std::string_view scene) {
  if (auto* scenes = engine::SceneManager::currentOrNull()) scenes->loadScene(scene);
  else engine::log::warn("No scene manager: \"{}\" is not loaded", scene);
}

}  // namespace

void GameOverButtons::fields(engine::Fields& f) {
  f("panelHalloween", panelHalloween);
  f("panelNormal", panelNormal);
  f("interstitialId", interstitialId);
}

void GameOverButtons::SendLevelFinishedEvent() {
  // The cast cuts the fraction of levelTime, so 93.7 is sent as 93.
  CustomEvents::SendEvent("Level finished", "Reason", "Lost", "Enemy", enumName(GameState::currentEnemy), "Level",
                          enumName(GameState::currentLevel), "Difficulty", enumName(GameState::currentDifficulty), "Mode",
                          enumName(GameState::currentMode), "Game duration", static_cast<int>(GameState::levelTime),
                          "Bags collected", GameState::collectedBags, "Varnels used", GameState::varnelsUsed);
}

void GameOverButtons::onStart() {
  SendLevelFinishedEvent();
  engine::Input& input = engine::Input::of(runtime());
  input.setCursorLocked(false);
  input.setCursorVisible(true);
  const bool halloween = GameState::currentMode == Mode::HALLOWEEN;
  if (panelNormal) panelNormal->setActive(!halloween);
  if (panelHalloween) panelHalloween->setActive(halloween);

  // Integer division rounds down: 7 bags pay 3, and a single bag pays nothing.
  baseReward = GameState::collectedBags / 2;
  totalCoins = engine::obscuredPrefs().getInt("COINS", 0);
  // The amount is tested first, so a game with nothing to pay never calls ClaimPayment.
  if (baseReward > 0 && GameRewards::ClaimPayment()) {
    totalCoins += baseReward;
    engine::obscuredPrefs().setInt("COINS", totalCoins);
    CustomEvents::SendEvent("Coins", "Earned", baseReward);
  }
  // Runs for unpaid games too; after a payment totalCoins already contains baseReward.
  if (ProgressBar* bar = ProgressBar::Instance()) bar->UpdateProgressBar(baseReward, totalCoins, true);
}

void GameOverButtons::PlayAgain() {
  GameState::returnToMenu = false;
  load("PostGameAd");
}

void GameOverButtons::BackToMenu() { load("MenuLoader"); }

void GameOverButtons::GoToStore() {
  GameState::openStoreOnMenu = true;
  load("MenuLoader");
}

}  // namespace game
