// The game's side of the ads: what a finished video grants, when an interstitial may show, and
// the second network's bookkeeping.
#include "core/ad_static_state.h"
#include "core/message_bus.h"
#include "engine/audio/sound_groups.h"
#include "level/revive_manager.h"
#include "meta/ads.h"
#include "meta/coins.h"
#include "meta_fixture.h"

namespace game::test {
namespace {

class AdsGameTest : public MetaTest {
 protected:
  void SetUp() override {
    stubScene("Ads Room");
    load("Ads Room");
    notice = runtime.createObject("Coins Added", nullptr, false);
    videoButton = runtime.createObject("Coins Video");
    initializer = runtime.createObject("Ads")->addComponent<AdsInitializer>();
    initializer->uicoinaddd = notice;
    initializer->buttton = videoButton;
    runtime.stepFrames(3);  // initialised, both units loaded
  }
  // A rewarded video watched with reason `tim`, to its end.
  void watch(int tim) {
    initializer->chose(tim);
    initializer->ShowAdvideo();
    runtime.stepFrames(3);
  }
  engine::Object* notice = nullptr;
  engine::Object* videoButton = nullptr;
  AdsInitializer* initializer = nullptr;
};

TEST_F(AdsGameTest, ACompletedCoinsVideoPaysTenAndSaysSo) {
  ASSERT_TRUE(ads->isLoaded("Rewarded_Android"));
  std::vector<int> posted;
  struct Ear {
    std::vector<int>* into;
    void On(int c) { into->push_back(c); }
  } ear{&posted};
  MessageBus::AddObserver(Messages::COINS, &ear, &Ear::On);
  engine::obscuredPrefs().setInt("COINS", 5);
  watch(5);
  MessageBus::RemoveObserver(Messages::COINS, &ear, &Ear::On);
  EXPECT_EQ(coins(), 15);
  EXPECT_EQ(posted, std::vector<int>{15});
  EXPECT_EQ(std::get<int>(*analytics->last("Coins")->get("Earned")), 10);
  EXPECT_TRUE(notice->activeSelf());
  EXPECT_FALSE(videoButton->activeSelf());
  EXPECT_TRUE(ads->isLoaded("Rewarded_Android"));  // loaded again for the next one
}

TEST_F(AdsGameTest, OnlyACompletedRewardedVideoGrants) {
  watch(3);  // a reason with no reward
  watch(0);
  EXPECT_EQ(coins(), 0);
  EXPECT_TRUE(ads->isLoaded("Rewarded_Android"));

  ads->setScript("Rewarded_Android", {true, engine::AdsOutcome::Skipped, 0, 0});
  watch(5);
  EXPECT_EQ(coins(), 0);

  // An interstitial pays nothing, whatever reason was chosen last.
  initializer->chose(5);
  initializer->ShowAd();
  runtime.stepFrames(3);
  EXPECT_EQ(ads->shows("Interstitial_Android"), 1);
  EXPECT_EQ(coins(), 0);
}

TEST_F(AdsGameTest, RemovedAdsStopInterstitialsButNotRewardedVideos) {
  AdStaticState::adsEnabled = false;
  initializer->ShowAd();
  watch(5);
  EXPECT_EQ(ads->shows("Interstitial_Android"), 0);
  EXPECT_EQ(ads->shows("Rewarded_Android"), 1);
  EXPECT_EQ(coins(), 10);
}

TEST_F(AdsGameTest, TheGemsVideoPaysFiveGemsAndUsesACharacterTry) {
  engine::saveFiles().save("/savedGame99949.gd", engine::nrbf::BoxedInt{7});
  engine::nrbf::IntList tries;
  tries.items = {3, 3, 3, 3};
  engine::saveFiles().save("/savedGame999.gd", tries);
  watch(4);
  EXPECT_EQ(engine::saveFiles().load<engine::nrbf::BoxedInt>("/savedGame99949.gd")->value, 12);
  EXPECT_EQ(engine::saveFiles().load<engine::nrbf::IntList>("/savedGame999.gd")->items, (std::vector<std::int32_t>{3, 3, 2, 3}));
  watch(6);
  EXPECT_EQ(coins(), 10);
  EXPECT_EQ(engine::saveFiles().load<engine::nrbf::IntList>("/savedGame999.gd")->items, (std::vector<std::int32_t>{3, 3, 2, 2}));
}

TEST_F(AdsGameTest, TheReviveVideoRevivesThroughTheReviveManager) {
  watch(2);  // no revive manager on GG: logged, nothing granted
  EXPECT_EQ(analytics->count("Revive - successful"), 0);
  EXPECT_TRUE(ads->isLoaded("Rewarded_Android"));

  engine::Object* window = runtime.createObject("Revive Window");
  window->addComponent<ReviveManager>();
  initializer->GG = window;
  runtime.step();
  watch(2);
  EXPECT_EQ(analytics->count("Revive - successful"), 1);
}

TEST_F(AdsGameTest, OfflineTheUnitsAreAskedForAgainAtABoundedRate) {
  ads->setRetry(2, 30);
  ads->setScript("Interstitial_Android", {false, engine::AdsOutcome::Completed, 0, 0});
  ads->setScript("Rewarded_Android", {false, engine::AdsOutcome::Failed, 0, 0});
  initializer->ShowAdvideo();  // the video fails: both units are asked for again, and fail to load
  runtime.stepSeconds(120);
  // Each failure asks for both units at once; the service tries each at most once per back-off.
  EXPECT_GT(ads->loadRequests("Interstitial_Android"), ads->loadAttempts("Interstitial_Android"));
  EXPECT_LE(ads->loadAttempts("Interstitial_Android"), 8);
  EXPECT_LE(ads->loadAttempts("Rewarded_Android"), 8);
}

TEST_F(AdsGameTest, TheSecondNetworkNeverHasAnAdAndKeepsItsBooks) {
  AdsManager* manager = AdsManager::Instance();
  ASSERT_TRUE(manager);
  EXPECT_FALSE(manager->IsInterstitialAdAvailable());
  EXPECT_FALSE(manager->IsRewardedAdAvailable());
  std::vector<bool> answers;
  manager->ShowInterstitialAdIfAvailable([&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(answers, std::vector<bool>{false});
  manager->ShowRewardedAd([&](bool ok) { answers.push_back(ok); });
  runtime.stepFrames(5);
  EXPECT_EQ(answers.size(), 1u);

  auto* sounds = engine::SoundGroupManager::create(runtime);
  for (int i = 0; i < 11; ++i) manager->onAdNetworkEventReceived("LOADINTERFAILED");
  EXPECT_EQ(manager->iteratorInterstitial, 11);
  EXPECT_EQ(analytics->count("No interstitial ad available"), 1);
  manager->onAdNetworkEventReceived("DISPLAYEDINTER");
  EXPECT_TRUE(sounds->isMuted());
  manager->onAdNetworkEventReceived("HIDDENINTER");  // no callback set: nothing to call
  EXPECT_EQ(manager->iteratorInterstitial, 0);
  EXPECT_FALSE(sounds->isMuted());
  int rewarded = 0;
  manager->callbackWhenUserRewarded = [&](bool ok) { rewarded += ok ? 1 : 100; };
  manager->onAdNetworkEventReceived("REWARDAPPROVEDINFO");
  manager->onAdNetworkEventReceived("HIDDENREWARDED");  // cleared by the first call
  EXPECT_EQ(rewarded, 1);

  // It stays when the scene changes.
  stubScene("Next");
  load("Next");
  EXPECT_EQ(AdsManager::Instance(), manager);
}

}  // namespace
}  // namespace game::test
