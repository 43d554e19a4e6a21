#pragma once
// The main menu's windows.
//
// MenuContentWindow (the menu scene's singleton) opens the menu's overlay windows from its
// buttons, each opening reported to analytics:
//   ShowChooseLevel  the selection list (ChooseLevelManager), then the store refreshes its flags  "Menu - Play"
//   ShowStore / hidestorenew  enable / disable the store canvas (the open flag is left alone)     -
//   ShowOptions      close all, then the options                                                   "Menu - Options"
//   ShowWhatsNew     what's new                                                                    "Menu - What's new"
//   ShowCoins        close all, the coins window, and its rewarded video offer                     "Menu - Coins"
//   ShowQuitConfirmation                                                                           -
//   ShowSocial       the social canvas                                                             "Menu - Social"
//   ShowStreak       the daily streak window                                                       "Menu - Streak"
//   ShowCustomKrasue the custom Krasue canvas                                                      "Menu - Custom Krasue"
//   ShowOpenW        close all, then the open-world window                                         "Menu - ShowOpenW"
// Every action but the store's sets isWindowOpen. CloseAllWindows hides or disables all of them
// and clears it. The back key (Escape on a desktop, the back button on a phone) closes all
// windows while isWindowOpen, else asks to quit; windows closed by their own buttons leave the
// flag set, so the next back key closes all first. Losing focus or pausing the app closes the
// streak and coins windows (and clears the flag). When the player came from an end screen's store
// button (GameState::openStoreOnMenu) the store opens once as the menu starts.
//
// The streak and coins windows' contents belong to the daily streak and the rewarded coins
// video: `streakManager` and `rewardedAdsManager` name the objects that carry them. Until those
// are there the windows are shown as they stand.
//
// HouseAd: the menu's cross-promotion buttons, all hidden when the menu starts; OpenVk reports
// "House ads - VK" and opens the promoted page's link, the setting "links.promotedPage" (empty in
// this build: nothing opens).
#include <map>
#include <string>

#include "core/custom_singleton.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

namespace engine {
class Canvas;
}

namespace game {

class MenuContentWindow : public CustomSingleton<MenuContentWindow> {
 public:
  engine::Ref<engine::Object> options;
  engine::Ref<engine::Object> ShowOpenWd;  // the open-world window
  engine::Ref<engine::Object> chooseLevelWindow;
  engine::Ref<engine::Canvas> store;
  engine::Ref<engine::Object> whatsNew;
  engine::Ref<engine::Object> quitConfirmation;
  engine::Ref<engine::Canvas> socialWindow;
  engine::Ref<engine::Object> streakWindow;
  engine::Ref<engine::Object> streakManager;  // carries the daily streak
  engine::Ref<engine::Canvas> customKrasueWindow;
  engine::Ref<engine::Object> privacyPolicyWindow;
  engine::Ref<engine::Object> coins;
  engine::Ref<engine::Object> rewardedAdsManager;  // carries the rewarded coins video
  bool isWindowOpen = false;
  std::map<std::string, engine::Ref<engine::Object>> parameters;  // made at start, not used

  void ShowChooseLevel();
  void ShowStore();
  void hidestorenew();
  void ShowOptions();
  void ShowWhatsNew();
  void ShowCoins();
  void ShowQuitConfirmation();
  void ShowSocial();
  void ShowStreak();
  void ShowCustomKrasue();
  void ShowOpenW();
  void CloseAllWindows();

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;
  void onAppFocus(bool focused) override;
  void onAppPause(bool paused) override;

 private:
  void CloseTransientWindows();
};

class HouseAd : public engine::Component {
 public:
  engine::Ref<engine::Object> russianButtonsFb, russianButtonsVk, fbButton;

  void OpenVk();

  void fields(engine::Fields& f) override;
  void onStart() override;
};

}  // namespace game
