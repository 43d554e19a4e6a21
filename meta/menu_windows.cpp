/*
 * Opens and closes the menu's overlay windows and keeps one flag, isWindowOpen, that decides what
 * the back key does. Some windows are objects switched active or inactive, others are canvases
 * switched enabled or disabled, and two small helpers skip those that aren't set. Methods that
 * start by closing everything must raise the flag afterwards, because closing clears it.
 */
#include "meta/menu_windows.h"

#include "core/custom_events.h"
#include "core/game_state.h"
#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/platform/settings.h"
#include "engine/render/application.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "meta/rewarded_ads.h"
#include "meta/choose_level.h"
#include "meta/store.h"

namespace game {
namespace {

void show(const engine::Ref<engine::Object>& window, bool on) {
  if (window) window->setActive(on);
}
void enable(const engine::Ref<engine::Canvas>& canvas, bool on) {
  if (canvas) canvas->setEnabled(on);
}

}  // namespace

void MenuContentWindow::fields(engine::Fields& f) {
  f("options", options);
  f("ShowOpenWd", ShowOpenWd);
  f("chooseLevelWindow", chooseLevelWindow);
  f("store", store);
  f("whatsNew", whatsNew);
  f("quitConfirmation", quitConfirmation);
  f("socialWindow", socialWindow);
  f("streakWindow", streakWindow);
  f("streakManager", streakManager);
  f("customKrasueWindow", customKrasueWindow);
  f("privacyPolicyWindow", privacyPolicyWindow);
  f("coins", coins);
  f("rewardedAdsManager", rewardedAdsManager);
  f("isWindowOpen", isWindowOpen);
}

void MenuContentWindow::onStart() {
  parameters.clear();
  // The flag is static and outlives the menu scene, so it is cleared before the store opens; left
  // set, it would open the store at every later menu start.
  if (GameState::openStoreOnMenu) {
    GameState::openStoreOnMenu = false;
    ShowStore();
  }
}

void MenuContentWindow::onUpdate() {
  if (!engine::Input::of(runtime()).keyDown(engine::KeyCode::Escape)) return;
  // The quit question raises the flag itself, so a first Escape shows it and a second one closes
  // it.
  if (isWindowOpen) CloseAllWindows();
  else ShowQuitConfirmation();
}

// Focus loss and pause can both arrive for one switch away from the app. The activeSelf checks
// make the second call do nothing, and with only the options open isWindowOpen stays true.
void MenuContentWindow::CloseTransientWindows() {
  if (streakWindow && streakWindow->activeSelf()) {
    streakWindow->setActive(false);
    isWindowOpen = false;
  }
  if (coins && coins->activeSelf()) {
    coins->setActive(false);
    isWindowOpen = false;
  }
}

void MenuContentWindow::onAppFocus(bool focused) {
  if (!focused) CloseTransientWindows();
}

void MenuContentWindow::onAppPause(bool paused) {
  if (paused) CloseTransientWindows();
}

void MenuContentWindow::ShowChooseLevel() {
  isWindowOpen = true;
  // The list is opened by its manager, not through chooseLevelWindow, which this class uses only
  // for closing. Without a manager the flag is still raised and the event still sent.
  if (ChooseLevelManager* choose = ChooseLevelManager::Instance()) choose->ShowChooseLevel();
  if (StoreManager* s = StoreManager::Instance()) s->UpdatePurchases();
  CustomEvents::SendEvent("Menu - Play");
}

void MenuContentWindow::ShowStore() { enable(store, true); }

void MenuContentWindow::hidestorenew() { enable(store, false); }

void MenuContentWindow::ShowOptions() {
  CloseAllWindows();
  isWindowOpen = true;
  show(options, true);
  CustomEvents::SendEvent("Menu - Options");
}

void MenuContentWindow::ShowWhatsNew() {
  isWindowOpen = true;
  show(whatsNew, true);
  CustomEvents::SendEvent("Menu - What's new");
}

void MenuContentWindow::ShowCoins() {
  CloseAllWindows();
  isWindowOpen = true;
  show(coins, true);
  // The offer is looked for on rewardedAdsManager, or on the coins window when that isn't set. If
  // neither object is there, or the chosen one has no RewardedAdsManager component, the window
  // shows without an offer.
  engine::Object* offer = rewardedAdsManager ? rewardedAdsManager.get() : coins.get();
  if (RewardedAdsManager* video = offer ? offer->getComponent<RewardedAdsManager>() : nullptr) video->ShowRewardedAdsWindow();
  CustomEvents::SendEvent("Menu - Coins");
}

void MenuContentWindow::ShowQuitConfirmation() {
  isWindowOpen = true;
  show(quitConfirmation, true);
}

void MenuContentWindow::ShowSocial() {
  isWindowOpen = true;
  enable(socialWindow, true);
  CustomEvents::SendEvent("Menu - Social");
}

void MenuContentWindow::ShowStreak() {
  isWindowOpen = true;
  show(streakWindow, true);
  CustomEvents::SendEvent("Menu - Streak");
}

void MenuContentWindow::ShowCustomKrasue() {
  isWindowOpen = true;
  enable(customKrasueWindow, true);
  CustomEvents::SendEvent("Menu - Custom Krasue");
}

void MenuContentWindow::ShowOpenW() {
  CloseAllWindows();
  isWindowOpen = true;
  show(ShowOpenWd, true);
  CustomEvents::SendEvent("Menu - ShowOpenW");
}

void MenuContentWindow::CloseAllWindows() {
  show(chooseLevelWindow, false);
  show(streakWindow, false);
  show(options, false);
  // The store is closed here too, although opening it doesn't raise the flag.
  enable(store, false);
  show(whatsNew, false);
  show(coins, false);
  show(quitConfirmation, false);
  enable(socialWindow, false);
  enable(customKrasueWindow, false);
  show(ShowOpenWd, false);
  // The custom Krasue's own window closes with its canvas here.
  show(privacyPolicyWindow, false);
  isWindowOpen = false;
}

void HouseAd::fields(engine::Fields& f) {
  f("russianButtonsFb", russianButtonsFb);
  f("russianButtonsVk", russianButtonsVk);
  f("fbButton", fbButton);
}

void HouseAd::onStart() {
  show(russianButtonsFb, false);
  show(russianButtonsVk, false);
  show(fbButton, false);
}

void HouseAd::OpenVk() {
  // Sent before the link is read, so the tap is reported even when the setting is empty.
  CustomEvents::SendEvent("House ads - VK");
  const std::string link = engine::settings().getString("links.promotedPage");
  if (!link.empty()) engine::Application::openUrl(link);
}

}  // namespace game
