#pragma once
// The game-over screen of the scene "Over" (the monster caught the player, no revive taken).
//
// When it starts: "Level finished" with the reason "Lost" goes to analytics, the cursor is freed,
// the Halloween panel shows in HALLOWEEN (the normal panel otherwise), and half the bags found
// (integer division) are added to "COINS" with the analytics event "Coins" when that is more than
// nothing (once per game, rewards.h). No day bonus, multiplier or video applies to a lost game.
// Its buttons play the same game again (through "PostGameAd"), go back to the menu, or go to the
// menu's store.
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

#include <string>

namespace game {

class GameOverButtons : public engine::Component {
 public:
  engine::Ref<engine::Object> panelHalloween, panelNormal;
  int totalCoins = 0;
  int baseReward = 0;
  std::string interstitialId;  // not read

  void PlayAgain();
  void BackToMenu();
  void GoToStore();
  void SendLevelFinishedEvent();
  // Ad events of a network this screen never asks; nothing is connected to them.
  void HandleOnAdLoaded() {}
  void HandleOnAdFailedToLoad() {}
  void HandleOnAdOpened() {}
  void HandleOnAdLeavingApplication() {}

  void fields(engine::Fields& f) override;
  void onStart() override;
};

}  // namespace game
