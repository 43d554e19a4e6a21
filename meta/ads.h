#pragma once
// The game's advertising.
//
// AdsInitializer drives the ads service (engine/services/ads.h) from a scene: when it is created
// it initialises the service with the game id of the platform (settings "ads.androidGameId" /
// "ads.iosGameId", test mode "ads.testMode") and, once that completes, loads its interstitial and
// rewarded units. ShowAd shows the interstitial while ads are on (AdStaticState::adsEnabled);
// ShowAdvideo shows the rewarded video whatever the switch says. Buttons call chose(n) first to
// say what a completed rewarded video grants:
//   1 extra Varnels (the revive manager on GG)   2 a revive (the revive manager on GG)
//   4 five gems; one use less of the character selection's counter 2
//   5 ten coins; the notice uicoinaddd shown, the button buttton hidden
//   6 ten coins; one use less of the character selection's counter 3
//   other: nothing
// Only a completed rewarded video pays; a skipped one or an interstitial never does. After every
// rewarded show the unit is loaded again. A failed load or show is logged and both units are
// asked for again; the service holds the retry back after a failure, so an offline game does not
// ask in a loop. Answers for a scene that has gone are dropped by the service.
//
// AdsManager is the wrapper of a second ad network that this game ships without any ads: nothing
// is ever available, interstitial requests answer false at once, rewarded requests never answer,
// banners do nothing. It keeps itself across scene loads and does the network's bookkeeping (the
// unit lists from settings "ads.interstitialZones" / "ads.rewardedZones", the iterators, the
// network's event strings, muting the sound while an ad is displayed).
#include <functional>
#include <string>
#include <vector>

#include "core/custom_singleton.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/services/ads.h"

namespace engine {
class Button;
}

namespace game {

class AdsInitializer : public engine::Component, public engine::AdsListener {
 public:
  std::string _androidGameId;
  std::string _iOSGameId;
  std::string _androidAdUnitId = "Interstitial_Android";
  std::string _iOsAdUnitId = "Interstitial_iOS";  // not used
  engine::Ref<engine::Button> _showAdButton;       // not used
  std::string _androidAdUnitIdvideo = "Rewarded_Android";
  std::string _iOSAdUnitIdvideo = "Rewarded_iOS";  // not used
  std::string _adUnitId;
  std::string _adUnitId2;
  bool _testMode = true;
  std::string _gameId;
  engine::Ref<engine::Object> GG;  // carries the revive manager
  std::string placementId = "bannerPlacement";
  int tim1 = 0;
  engine::Ref<engine::Object> uicoinaddd;
  engine::Ref<engine::Object> buttton;

  AdsInitializer();

  void InitializeAds();
  void LoadAd();
  void LoadAdvideo();
  void ShowAd();
  void ShowAdvideo();
  void chose(int tim) { tim1 = tim; }

  void onAdsInitializationComplete() override;
  void onAdsInitializationFailed(engine::AdsInitializationError error, const std::string& message) override;
  void onAdsAdLoaded(const std::string& unit) override;
  void onAdsFailedToLoad(const std::string& unit, engine::AdsLoadError error, const std::string& message) override;
  void onAdsShowFailure(const std::string& unit, engine::AdsShowError error, const std::string& message) override;
  void onAdsShowComplete(const std::string& unit, engine::AdsShowCompletionState state) override;

  void fields(engine::Fields& f) override;
  void onCreate() override;

 private:
  void Grant(int reward);
};

class AdsManager : public CustomSingleton<AdsManager> {
 public:
  static constexpr int kZones = 11;

  std::function<void(bool)> callbackWhenUserRewarded;
  std::function<void(bool)> callbackWhenInterstitialHidden;
  std::vector<std::string> interstitialZones;
  std::vector<std::string> rewardedZones;
  int iteratorInterstitial = 0;
  int iteratorRewarded = 0;
  bool isBannerActive = false;  // not used
  engine::Ref<engine::Object> AdsManager_;  // the field "AdsManager"; not used

  AdsManager();

  void Init();
  void TryToLoadInterstitial();
  void TryToLoadRewarded();
  // Calls `callback(false)` before it returns: there is never an interstitial.
  void ShowInterstitialAdIfAvailable(const std::function<void(bool)>& callback);
  bool IsInterstitialAdAvailable() const { return false; }
  bool IsRewardedAdAvailable() const { return false; }
  // Never calls `callback`: there is never a rewarded video.
  void ShowRewardedAd(const std::function<void(bool)>& callback);
  void ShowBanner() {}
  void ShowBannerTop() {}
  void HideBanner() {}
  void onAdNetworkEventReceived(const std::string& ev);
  void MuteMusic();
  void UnMuteMusic();

  void fields(engine::Fields& f) override;
  void onStart() override;
};

}  // namespace game
