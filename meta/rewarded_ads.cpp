/*
 * Offers a rewarded video for coins and enforces the pause between two of them. RefreshVideoButton
 * decides what the window shows from the network's availability and GameState::nextVideoDate. A
 * press goes through ShowRewardedVideo, whose callback ends in OnRewardedVideoResult; that pays
 * through CoinsManager, starts the cooldown and refreshes the window. Two flags guard the path:
 * adRequested against a second request, rewardGranted against a second payment.
 */
#include "meta/rewarded_ads.h"

#include "core/custom_events.h"
#include "core/encrypted_values_manager.h"
#include "core/game_state.h"
#include "core/script_localization.h"
#include "core/utils.h"
#include "engine/data/fields.h"
#include "engine/platform/dates.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/ui/text.h"
#include "meta/ads.h"
#include "meta/coins.h"

namespace game {
namespace {

void show(const engine::Ref<engine::Object>& o, bool visible) {
  if (o) o->setActive(visible);
}

}  // namespace

void RewardedAdsManager::fields(engine::Fields& f) {
  f("nextVideoTime", nextVideoTime);
  f("watchVideoButton", watchVideoButton);
  f("adsObjects", adsObjects);
  f("winToGainCoinsChinaObjects", winToGainCoinsChinaObjects);
  f("winToGainCoinsNotChinaObjects", winToGainCoinsNotChinaObjects);
  f("rewardedAdsWindow", rewardedAdsWindow);
}

void RewardedAdsManager::onStart() {
  show(winToGainCoinsChinaObjects, false);
  show(winToGainCoinsNotChinaObjects, true);
  show(adsObjects, true);
}

bool RewardedAdsManager::available() const {
  // The two Network functions fall back to the AdsManager independently, so a replacement network
  // has to set both.
  if (network.isRewardedAdAvailable) return network.isRewardedAdAvailable();
  AdsManager* ads = AdsManager::Instance();
  return ads && ads->IsRewardedAdAvailable();
}

void RewardedAdsManager::setLabel(const std::string& text) {
  if (nextVideoTime) nextVideoTime->setText(text);
}

// Whole minutes from now to the stored local time, the fraction dropped; -1 when now is at or
// past it. A date that does not read counts as passed, so a broken value never locks the offer.
int RewardedAdsManager::minutesUntil(const std::string& date) const {
  std::optional<engine::CivilTime> at = engine::parseStored(date);
  if (!at) {
    engine::log::warn("The next video time \"{}\" does not read as a date; a video is allowed now", date);
    return -1;
  }
  const long long seconds = engine::secondsBetween(engine::localNow(runtime().clock()), *at);
  // With 59 seconds left this gives 0, not -1, so the button stays hidden through the last minute;
  // 3599 seconds give 59.
  return seconds <= 0 ? -1 : static_cast<int>(seconds / 60);
}

void RewardedAdsManager::RefreshVideoButton() {
  // Hidden first, so only the two branches that allow a video have to show it again.
  show(watchVideoButton, false);
  if (!available()) {
    startRoutine(RetryRefreshAfterDelay());
    setLabel(ScriptLocalization::RewardedVideoUnavailable());
    return;
  }
  if (GameState::nextVideoDate.empty()) {
    show(watchVideoButton, true);
    // Payment is re-armed only where the button is shown, so a repeated result during the cooldown
    // finds the flag still set.
    rewardGranted = false;
    setLabel("");
    return;
  }
  const int minutes = minutesUntil(GameState::nextVideoDate);
  if (minutes < 0) {
    setLabel("");
    rewardGranted = false;
    GameState::nextVideoDate.clear();  // the stored value stays until the next paid video
    show(watchVideoButton, true);
    return;
  }
  setLabel(ScriptLocalization::RewardedVideoAvailableIn() + " " + std::to_string(minutes) + " " +
           ScriptLocalization::RewardedVideoAvailableIn2());
}

engine::Routine RewardedAdsManager::RetryRefreshAfterDelay() {
  co_await Diderivud::Utils::GetDelay(1);
  // The refresh starts the next retry itself while there is still no video, so the polling ends
  // once one is available.
  RefreshVideoButton();
}

void RewardedAdsManager::ShowRewardedVideo() {
  if (adRequested) return;
  // Set before the ad is shown: a result delivered during that call clears the latch, and setting
  // it afterwards would block the next press.
  adRequested = true;
  if (!available()) return;
  engine::Ref<RewardedAdsManager> self(this);
  auto onResult = [self](bool rewarded) {
    // A result that arrives when the manager no longer exists is dropped.
    if (self) self->OnRewardedVideoResult(rewarded);
  };
  if (network.showRewardedAd) {
    network.showRewardedAd(onResult);
  } else if (AdsManager* ads = AdsManager::Instance()) {
    ads->ShowRewardedAd(onResult);
  }
  CoinsManager* wallet = CoinsManager::Instance();
  const int balance = wallet ? wallet->GetCoinsAvailable() : 0;
  CustomEvents::SendEvent("Rewarded ad started", "Coins", balance);
}

void RewardedAdsManager::OnRewardedVideoResult(bool rewarded) {
  adRequested = false;
  if (rewarded) {
    if (!rewardGranted) {
      rewardGranted = true;
      RewardedAdWatched();
      // Must come before the refresh below. With the date still empty, the refresh would show the
      // button again and clear rewardGranted.
      StartVideoCooldown();
    }
    RefreshVideoButton();
  } else {
    RefreshVideoButton();
    CustomEvents::SendEvent("Rewarded ad closed");
  }
}

void RewardedAdsManager::RewardedAdWatched() {
  if (CoinsManager* wallet = CoinsManager::Instance()) wallet->AddCoinsForRewardedAd();
  CustomEvents::SendEvent("Rewarded ad finished");
}

void RewardedAdsManager::StartVideoCooldown() {
  // A video finished at 14:10 local time allows the next one from 15:10.
  const engine::CivilTime at = engine::addSeconds(engine::localNow(runtime().clock()), kCooldownMinutes * 60);
  GameState::nextVideoDate = engine::formatIso(at);
  if (EncryptedValuesManager* store = EncryptedValuesManager::Instance()) store->SetNextVideoDate(GameState::nextVideoDate);
  setLabel(ScriptLocalization::RewardedVideoAvailableIn() + " " + std::to_string(minutesUntil(GameState::nextVideoDate)) +
           " " + ScriptLocalization::RewardedVideoAvailableIn2() + " ");
}

}  // namespace game
