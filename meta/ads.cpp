/*
 * Connects the game to the engine's ads service and turns a finished rewarded video into coins,
 * gems or a revive. AdsInitializer registers itself as the service's listener, so a request leaves
 * through a load or show method and its outcome comes back in one of the onAds callbacks. A
 * completed rewarded video ends in Grant, which picks the payout by tim1 and pays through the coin
 * wallet, the revive manager or the save files. AdsManager is driven by event strings instead:
 * they move its iterators, fire its stored callbacks and mute or unmute the sound.
 */
#include "meta/ads.h"

#include "core/ad_static_state.h"
#include "core/custom_events.h"
#include "engine/audio/sound_groups.h"
#include "engine/data/fields.h"
#include "engine/platform/nrbf.h"
#include "engine/platform/persistence.h"
#include "engine/platform/settings.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/ui/selectable.h"
#include "level/revive_manager.h"
#include "meta/ads_placeholder.h"
#include "meta/coins.h"

namespace game {
namespace {

// The save files of the gem wallet and of the character selection's counters.
constexpr std::string_view kGemsFile = "/savedGame99949.gd";
constexpr std::string_view kCountersFile = "/savedGame999.gd";

// One use less of entry `index` of the character selection's counters, saved.
void useCounter(std::size_t index) {
  engine::SaveFiles& files = engine::saveFiles();
  auto counters = files.load<engine::nrbf::IntList>(kCountersFile);
  // A missing file and a list too short for the index both end here, before anything is written
  // back. Index 3, for example, needs a list of at least four items.
  if (!counters || counters->items.size() <= index) {
    engine::log::warn("No character counter {} to count down", index);
    return;
  }
  counters->items[index] -= 1;
  files.save(kCountersFile, *counters);
}

// Reads a list of unit names from the settings. A missing key or a value that is not an array
// gives an empty list, and array items that are not strings are skipped, so ["a", 3, "b"] gives
// "a" and "b".
std::vector<std::string> zonesFromSettings(std::string_view key) {
  std::vector<std::string> zones;
  if (auto j = engine::settings().getJson(key); j && j->is_array())
    for (auto& z : *j)
      if (z.is_string()) zones.push_back(z.get<std::string>());
  return zones;
}

}  // namespace

// ---------------------------------------------------------------- AdsInitializer

AdsInitializer::AdsInitializer() {
  const engine::Settings& s = engine::settings();
  _androidGameId = s.getString("ads.androidGameId");
  _iOSGameId = s.getString("ads.iosGameId");
  // Test mode stays on when the setting is absent, so live ads have to be asked for with an
  // explicit false.
  _testMode = s.getBool("ads.testMode", true);
}

void AdsInitializer::fields(engine::Fields& f) {
  f("_androidGameId", _androidGameId);
  f("_iOSGameId", _iOSGameId);
  f("_androidAdUnitId", _androidAdUnitId);
  f("_iOsAdUnitId", _iOsAdUnitId);
  f("_showAdButton", _showAdButton);
  f("_androidAdUnitIdvideo", _androidAdUnitIdvideo);
  f("_iOSAdUnitIdvideo", _iOSAdUnitIdvideo);
  f("_testMode", _testMode);
  f("GG", GG);
  f("placementId", placementId);
  f("tim1", tim1);
  f("uicoinaddd", uicoinaddd);
  f("buttton", buttton);
}

void AdsInitializer::onCreate() {
  InitializeAds();
  // The Android units on every platform, as the game always had it.
  _adUnitId = _androidAdUnitId;
  _adUnitId2 = _androidAdUnitIdvideo;
}

void AdsInitializer::InitializeAds() {
#if defined(__APPLE__)
  _gameId = _iOSGameId;
#else
  _gameId = _androidGameId;
#endif
  // Passing this as the listener is what brings the outcome back to onAdsInitializationComplete or
  // onAdsInitializationFailed; loading waits for the first of these.
  engine::AdsService::current().initialize(_gameId, _testMode, this);
}

void AdsInitializer::LoadAd() {
  engine::log::info("Loading Ad: {}", _adUnitId);
  engine::AdsService::current().load(_adUnitId, this);
}

void AdsInitializer::LoadAdvideo() {
  engine::log::info("Loading Ad: {}", _adUnitId2);
  engine::AdsService::current().load(_adUnitId2, this);
}

void AdsInitializer::ShowAd() {
  if (!AdStaticState::adsEnabled) return;
  engine::log::info("Showing Ad: {}", _adUnitId);
  // The placeholder has to exist before the show starts, because it finds out about a running show
  // by polling the service in its own onUpdate.
  AdsPlaceholder::Ensure(runtime());
  engine::AdsService::current().show(_adUnitId, this);
}

void AdsInitializer::ShowAdvideo() {
  engine::log::info("Showing Ad: {}", _adUnitId2);
  AdsPlaceholder::Ensure(runtime());
  engine::AdsService::current().show(_adUnitId2, this);
}

void AdsInitializer::onAdsInitializationComplete() {
  LoadAd();
  LoadAdvideo();
}

// Logs and stops there: unlike a failed load or show, a failed initialisation requests no units.
void AdsInitializer::onAdsInitializationFailed(engine::AdsInitializationError error, const std::string& message) {
  engine::log::info("Ads initialisation failed: {} - {}", engine::adsErrorName(error), message);
}

void AdsInitializer::onAdsAdLoaded(const std::string& unit) { engine::log::info("Ad Loaded: {}", unit); }

void AdsInitializer::onAdsFailedToLoad(const std::string& unit, engine::AdsLoadError error, const std::string& message) {
  engine::log::info("Error loading Ad Unit {}: {} - {}", unit, engine::adsErrorName(error), message);
  LoadAd();
  LoadAdvideo();
}

void AdsInitializer::onAdsShowFailure(const std::string& unit, engine::AdsShowError error, const std::string& message) {
  engine::log::info("Error showing Ad Unit {}: {} - {}", unit, engine::adsErrorName(error), message);
  LoadAd();
  LoadAdvideo();
}

void AdsInitializer::onAdsShowComplete(const std::string& unit, engine::AdsShowCompletionState state) {
  // Both units report to this listener, so the unit id tells the rewarded video from the
  // interstitial, and the state tells a video watched to the end from one that was not.
  if (unit != _adUnitId2 || state != engine::AdsShowCompletionState::Completed) return;
  // tim1 is read when the video ends, not when it starts, so the payout follows the last value
  // given to chose up to this moment.
  Grant(tim1);
  engine::AdsService::current().load(_adUnitId2, this);
}

// Pays out one reward by its number. A number without a case, such as the 0 that tim1 starts with,
// falls to the default and grants nothing.
void AdsInitializer::Grant(int reward) {
  switch (reward) {
    case 1:
    case 2: {
      // GG may be unset or may carry no revive manager; both end in a null pointer, and the
      // warning below is then the only effect.
      ReviveManager* revive = GG ? GG->getComponent<ReviveManager>() : nullptr;
      if (!revive) {
        engine::log::warn("A rewarded video finished but no revive manager is there to grant it");
        return;
      }
      // The numbers and the method names run crosswise: reward 1 calls ShowAd1, while reward 2
      // calls ShowAd.
      if (reward == 1) revive->ShowAd1();
      else revive->ShowAd();
      return;
    }
    case 4: {
      engine::SaveFiles& files = engine::saveFiles();
      // A save file that cannot be loaded counts as a default BoxedInt, so the first gems can be
      // paid before any wallet was saved. A stored 12 becomes 17.
      engine::nrbf::BoxedInt gems = files.load<engine::nrbf::BoxedInt>(kGemsFile).value_or(engine::nrbf::BoxedInt{});
      gems.value += 5;
      // The counter lives in another file than the gems, so saving it between the load and the
      // save of the gems does not disturb the total.
      useCounter(2);
      files.save(kGemsFile, gems);
      return;
    }
    case 5:
      // Each step here has its own null check, so a scene without the wallet, the notice or the
      // button still gets the other steps.
      if (CoinsManager* wallet = CoinsManager::Instance()) wallet->AddCoinsForDailyStreak2();
      if (uicoinaddd) uicoinaddd->setActive(true);
      if (buttton) buttton->setActive(false);
      return;
    case 6:
      if (CoinsManager* wallet = CoinsManager::Instance()) wallet->AddCoinsForDailyStreak2();
      useCounter(3);
      return;
    default:
      return;
  }
}

// ---------------------------------------------------------------- AdsManager

AdsManager::AdsManager() {
  interstitialZones = zonesFromSettings("ads.interstitialZones");
  rewardedZones = zonesFromSettings("ads.rewardedZones");
}

void AdsManager::fields(engine::Fields& f) {
  f("interstitialZones", interstitialZones);
  f("rewardedZones", rewardedZones);
  f("iteratorInterstitial", iteratorInterstitial);
  f("iteratorRewarded", iteratorRewarded);
  f("isBannerActive", isBannerActive);
  // The key differs from the member's name because a data member cannot share the name of its
  // class when that class declares a constructor.
  f("AdsManager", AdsManager_);
}

void AdsManager::onStart() { runtime().keepOnLoad(&object()); }

void AdsManager::Init() {
  TryToLoadInterstitial();
  TryToLoadRewarded();
}

void AdsManager::TryToLoadInterstitial() {
  // Reports once the iterator has run past the last zone. Starting from 0 with kZones at 11, the
  // first ten load failures stay quiet and the eleventh sends the event.
  if (iteratorInterstitial >= kZones) CustomEvents::SendEvent("No interstitial ad available");
}

void AdsManager::TryToLoadRewarded() {
  if (iteratorRewarded >= kZones) CustomEvents::SendEvent("No rewarded ad available");
}

void AdsManager::ShowInterstitialAdIfAvailable(const std::function<void(bool)>& callback) {
  // Calling an empty std::function throws, so a caller that passes no callback is let through
  // here.
  if (callback) callback(false);
}

void AdsManager::ShowRewardedAd(const std::function<void(bool)>&) {}

void AdsManager::onAdNetworkEventReceived(const std::string& ev) {
  // Matches by substring, so a keyword is found even when the network wraps it in further text.
  auto has = [&ev](const char* s) { return ev.find(s) != std::string::npos; };
  // Moves the callback out and empties the member before calling, so a callback fires once, and
  // one that stores a new callback while it runs does not have it wiped afterwards.
  auto callAndClear = [](std::function<void(bool)>& cb, bool value) {
    if (!cb) return;
    auto call = std::move(cb);
    cb = nullptr;
    call(value);
  };
  // The first matching keyword wins, so one event string takes at most one branch of this chain.
  if (has("LOADINTERFAILED")) {
    ++iteratorInterstitial;
    TryToLoadInterstitial();
  } else if (has("LOADREWARDEDFAILED")) {
    ++iteratorRewarded;
    TryToLoadRewarded();
  } else if (has("HIDDENINTER")) {
    callAndClear(callbackWhenInterstitialHidden, true);
    // A closed ad starts the zones over, so failures counted before it no longer bring the
    // iterator closer to kZones.
    iteratorInterstitial = 0;
    TryToLoadInterstitial();
  } else if (has("REWARDAPPROVEDINFO")) {
    // Approval uses the callback up. When HIDDENREWARDED follows for the same video, the member is
    // already empty and the player's true is not followed by a false.
    callAndClear(callbackWhenUserRewarded, true);
  } else if (has("HIDDENREWARDED")) {
    callAndClear(callbackWhenUserRewarded, false);
    iteratorRewarded = 0;
    TryToLoadRewarded();
  }
  // A separate chain, because a HIDDEN event has to do its bookkeeping above and also bring the
  // sound back.
  if (has("DISPLAYEDINTER") || has("DISPLAYEDREWARDED")) MuteMusic();
  else if (has("HIDDENINTER") || has("HIDDENREWARDED")) UnMuteMusic();
}

void AdsManager::MuteMusic() {
  if (auto* sounds = engine::SoundGroupManager::current(runtime())) sounds->muteEverything();
}

void AdsManager::UnMuteMusic() {
  if (auto* sounds = engine::SoundGroupManager::current(runtime())) sounds->unmuteEverything();
}

}  // namespace game
