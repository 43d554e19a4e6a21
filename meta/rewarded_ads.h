#pragma once
// RewardedAdsManager: the menu's coins window offer, one rewarded video for 50 coins, then one
// hour before the next.
//
// The time of the next allowed video is GameState::nextVideoDate, local time as text (written in
// ISO 8601; an older save's culture form still reads), kept in the obscured store as "NEXT_VIDEO".
// Empty: a video is allowed now.
//
// RefreshVideoButton: while the network has no video, the label says so and the check is repeated
// a second later. Otherwise, with no cooldown or once it is over, the watch button shows (an
// expired date is cleared in memory only); during a cooldown the button stays hidden and the label
// tells the whole minutes left. ShowRewardedVideo latches a request (a second press while it is
// open does nothing, and with no video the latch stays until a result). A rewarded result pays
// once per cooldown however often the network reports it (rewardGranted), starts the hour and
// refreshes; a closed video pays nothing and starts no cooldown.
//
// The video comes from the game's AdsManager, which in this build never has one; `network` can
// stand in for another ad network (empty functions: the AdsManager).
#include <functional>
#include <string>

#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace engine {
class Text;
}

namespace game {

class RewardedAdsManager : public engine::Component {
 public:
  struct Network {
    std::function<bool()> isRewardedAdAvailable;
    std::function<void(std::function<void(bool)>)> showRewardedAd;
  };
  static inline Network network;

  static constexpr int kCooldownMinutes = 60;

  engine::Ref<engine::Text> nextVideoTime;
  engine::Ref<engine::Object> watchVideoButton;
  engine::Ref<engine::Object> adsObjects;
  engine::Ref<engine::Object> winToGainCoinsChinaObjects;
  engine::Ref<engine::Object> winToGainCoinsNotChinaObjects;
  engine::Ref<engine::Object> rewardedAdsWindow;
  bool rewardGranted = false;
  bool adRequested = false;

  void ShowRewardedAdsWindow() { RefreshVideoButton(); }
  void ShowRewardedVideo();
  void RefreshVideoButton();
  void OnRewardedVideoResult(bool rewarded);
  void RewardedAdWatched();
  void StartVideoCooldown();

  void fields(engine::Fields& f) override;
  void onStart() override;

 private:
  engine::Routine RetryRefreshAfterDelay();
  bool available() const;
  void setLabel(const std::string& text);
  int minutesUntil(const std::string& date) const;
};

}  // namespace game
