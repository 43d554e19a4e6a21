/*
 * Loads the chosen level or the menu in the background and shows how far it is. LoadingScene
 * starts its load with activation held back and polls it on each frame, until ClickToContinue lets
 * the level open; LoadMenu needs no tap. Both hand a failed load to BackToMenuAfterFailedLoad.
 * Tips and objectives come from GameState, which has to be filled before these scenes start.
 */
#include "meta/loading.h"

#include <cmath>

#include "core/enums.h"
#include "core/game_state.h"
#include "core/script_localization.h"
#include "core/utils.h"
#include "engine/data/fields.h"
#include "engine/render/screen.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "meta/ads.h"

namespace game {
namespace {

void show(const engine::Ref<engine::Object>& o, bool visible) {
  if (o) o->setActive(visible);
}

// A line with something to say is shown; one left empty is switched off rather than left blank.
void setText(const engine::Ref<engine::Text>& t, std::string text) {
  if (!t) return;
  t->setEnabled(!text.empty());
  t->setText(std::move(text));
}

// Returns null after logging when there is no manager, so each caller has to test the result.
engine::SceneManager* scenes() {
  engine::SceneManager* s = engine::SceneManager::currentOrNull();
  if (!s) engine::log::warn("No scene manager: the scene change is dropped");
  return s;
}

}  // namespace

std::string PercentLabel(float progress) {
  // Cut, not rounded: 0.999 gives "99%", so "100%" does not appear early.
  return std::to_string(static_cast<int>(std::trunc(progress * 100.0f))) + "%";
}

// The parameters are taken by value because the routine outlives the call: it still needs its own
// copies after waiting.
engine::Routine BackToMenuAfterFailedLoad(engine::Ref<engine::Text> message, std::string failedScene) {
  constexpr std::string_view kMenu = "Menu";
  engine::log::error("\"{}\" could not be loaded; {}", failedScene,
                     failedScene == kMenu ? "the game cannot go on" : "back to the menu");
  setText(message, ScriptLocalization::LoadFailed());
  // If the menu itself failed, loading it again could repeat the failure without end, so the
  // message simply stays on screen.
  if (failedScene == kMenu) co_return;
  co_await engine::wait::realSeconds(kBackToMenuSeconds);
  if (engine::SceneManager* s = scenes()) s->loadScene(kMenu);
}

// ---------------------------------------------------------------- LoadingScene

int LoadingScene::ObjectiveBags(int difficulty) {
  constexpr int bags[] = {6, 12, 20, 30, 30};
  // Difficulty 2 gives 20 bags, and 3 and 4 both give 30. Anything outside 0 to 4 gives 0, which
  // onStart takes as "add no number".
  return difficulty >= 0 && difficulty <= 4 ? bags[difficulty] : 0;
}

void LoadingScene::fields(engine::Fields& f) {
  f("image", image);
  f("canBeContinued", canBeContinued);
  f("loadingPanel", loadingPanel);
  f("pleaseWait", pleaseWait);
  f("continueButton", continueButton);
  f("objectivesMoneyBags", objectivesMoneyBags);
  f("objectivesGroupHalloween", objectivesGroupHalloween);
  f("objectivesGroupStandard", objectivesGroupStandard);
  f("objectivesGroupEndless", objectivesGroupEndless);
  f("objectivesGroupHospital", objectivesGroupHospital);
  f("objectivesPanel", objectivesPanel);
  f("objectivesGroupDog", objectivesGroupDog);
  f("objectivesGroupSandbox", objectivesGroupSandbox);
  f("AdsManager", AdsManager);
}

// The ad runs in a routine of its own, so its 2 s wait does not hold up the level load started in
// onStart.
void LoadingScene::onCreate() { startRoutine(PreInterstitialAd()); }

engine::Routine LoadingScene::PreInterstitialAd() {
  co_await Diderivud::Utils::GetDelay(2);
  AdsInitializer* ads = AdsManager ? AdsManager->getComponent<AdsInitializer>() : nullptr;
  if (ads) ads->ShowAd();
  else engine::log::warn("The loading screen has no AdsInitializer: no interstitial");
}

void LoadingScene::onStart() {
  // The panel stays hidden while its groups are switched and comes back once the right one is on.
  show(objectivesPanel, false);
  engine::Screen::setSleepTimeout(engine::Screen::kNeverSleep);

  const int difficulty = static_cast<int>(GameState::currentDifficulty);
  objective = ScriptLocalization::MoneyBagsToFind() + " ";
  if (int bags = ObjectiveBags(difficulty)) objective += std::to_string(bags);
  setText(objectivesMoneyBags, objective);

  // Written with game:: because the scene field AdsManager hides the class of that name inside
  // this class.
  if (game::AdsManager* manager = game::AdsManager::Instance()) manager->ShowBannerTop();

  DeactivateAll();
  // The first match wins: enemy before mode, mode before level. A Dog game in ENDLESS mode at the
  // Hospital shows the dog's objectives.
  if (GameState::currentEnemy == Enemy::Sandbox) show(objectivesGroupSandbox, true);
  else if (GameState::currentEnemy == Enemy::Dog) show(objectivesGroupDog, true);
  else if (GameState::currentMode == Mode::ENDLESS) show(objectivesGroupEndless, true);
  else if (GameState::currentMode == Mode::HALLOWEEN) show(objectivesGroupHalloween, true);
  else if (GameState::currentLevel == Level::Hospital) show(objectivesGroupHospital, true);
  else show(objectivesGroupStandard, true);
  show(objectivesPanel, true);

  startRoutine(LoadLevel());
}

void LoadingScene::onDestroy() {
  // The singleton is kept across scenes; a new one is not made just to hide nothing.
  if (!game::AdsManager::IsDestroyed())
    if (game::AdsManager* manager = game::AdsManager::Instance()) manager->HideBanner();
}

void LoadingScene::DeactivateAll() {
  // Pointers let the loop reach the fields without copying them. A new objectives group has to be
  // listed here, or it could stay visible beside the chosen one.
  for (auto* group : {&objectivesGroupHalloween, &objectivesGroupStandard, &objectivesGroupEndless,
                      &objectivesGroupHospital, &objectivesGroupDog, &objectivesGroupSandbox})
    show(*group, false);
}

engine::Routine LoadingScene::LoadLevel() {
  engine::SceneManager* s = scenes();
  if (!s) co_return;
  // The false keeps the loaded scene from opening until setAllowActivation(true). The level's enum
  // name serves as the scene name, so the two must match.
  async = s->loadSceneInBackground(enumName(GameState::currentLevel), false);
  show(continueButton, true);
  while (!async->isDone()) {
    UpdateLabel(async->progress());
    co_await engine::wait::nextFrame();
  }
  if (async->failed()) {
    show(continueButton, false);
    isLoading = true;  // a tap has nothing left to start
    startRoutine(BackToMenuAfterFailedLoad(pleaseWait, async->sceneName()));
  }
}

void LoadingScene::UpdateLabel(float progress) {
  // Only a value above the last one is drawn, so the bar never runs backwards and an unchanged
  // value costs nothing.
  if (progress <= lastProgress) return;
  if (image) image->setFillAmount(progress);
  lastProgress = progress;
}

void LoadingScene::ClickToContinue() {
  if (GameState::currentLevel == Level::FOREST) startRoutine(PlayCube3());
  // Stops a second tap, and also a tap after a failed load, where LoadLevel has already set the
  // flag.
  if (isLoading) return;
  show(continueButton, false);
  isLoading = true;
  setText(pleaseWait, ScriptLocalization::PleaseWait());
  // async is empty when there was no scene manager to start the load; the tap then changes only
  // the button and the text.
  if (async) async->setAllowActivation(true);
}

engine::Routine LoadingScene::PlayCube3() {
  co_await Diderivud::Utils::GetDelay(3);
  if (engine::SceneManager* s = scenes()) s->loadScene("Factory");
}

// ---------------------------------------------------------------- TipsManager

void TipsManager::fields(engine::Fields& f) { f("tipLabel", tipLabel); }

void TipsManager::onStart() {
  const std::string general[] = {ScriptLocalization::TIP_1_Use_map(), ScriptLocalization::TIP_2_Difficulty(),
                                 ScriptLocalization::TIP_3_Store(), ScriptLocalization::SandboxTip()};
  std::string tip;
  // GameSettings clears varnelsUsed as a level starts, so a tip chosen before that speaks of the
  // previous game. No bags gives the money-bag tip; with varnels used, 3 bags give the sandbox tip
  // and 4 a random one; otherwise the rune tip shows. The 4 passed to range has to follow the
  // length of general.
  if (GameState::collectedBags == 0) tip = ScriptLocalization::TIP_4_MoneyBags();
  else if (GameState::varnelsUsed)
    tip = GameState::collectedBags <= 3 ? ScriptLocalization::SandboxTip() : general[runtime().random().range(0, 4)];
  else tip = ScriptLocalization::TIP_5_VarnelRunes();
  setText(tipLabel, ScriptLocalization::Tip() + " " + tip);
}

// ---------------------------------------------------------------- LoadMenu

void LoadMenu::fields(engine::Fields& f) {
  f("label", label);
  f("image", image);
}

void LoadMenu::onStart() { startRoutine(LoadLevel()); }

engine::Routine LoadMenu::LoadLevel() {
  sb.clear();
  engine::SceneManager* s = scenes();
  if (!s) co_return;
  // The true lets the menu open as soon as it is loaded, without a tap.
  auto load = s->loadSceneInBackground("Menu", true);
  while (!load->isDone()) {
    UpdateLabel(load->progress());
    co_await engine::wait::nextFrame();
  }
  // The failed scene here is "Menu", so the routine shows its message on the label and ends
  // without another try.
  if (load->failed()) startRoutine(BackToMenuAfterFailedLoad(label, load->sceneName()));
}

void LoadMenu::UpdateLabel(float progress) {
  if (progress <= lastProgress) return;
  if (image) image->setFillAmount(progress);
  sb = PercentLabel(progress);
  // setText takes its text by value, so sb keeps the label's current percentage.
  setText(label, sb);
  lastProgress = progress;
}

// ---------------------------------------------------------------- buttons

void LoadScene::fields(engine::Fields& f) { f("sceneName", sceneName); }

void LoadScene::Load() {
  // Goes straight through loadScene and shows no progress; the target is whatever scene name the
  // scene data gave this button.
  if (engine::SceneManager* s = scenes()) s->loadScene(sceneName);
}

void LoadQuitScene::Quit() { runtime().quit(); }

}  // namespace game
