// The menu's coins window: one rewarded video for 50 coins, then an hour before the next.
#include <functional>

#include "core/game_state.h"
#include "engine/ui/text.h"
#include "meta/menu_windows.h"
#include "meta/rewarded_ads.h"
#include "meta_fixture.h"

namespace game::test {
namespace {

// Plays the coins window of the loaded menu against a scripted ad network and checks the button,
// the label, the coins and the analytics events. The fixture fills the static
// RewardedAdsManager::network with two callbacks: one answers from videoAvailable, the other
// counts the show and keeps its result callback in pending, so a test decides when and how a video
// ends. openCoinsWindow has to run first, since it sets video, which the refreshes go through.
constexpr const char* kAds = "Menu Canvas/Main Screen/Windows/Coins/Panel/Ads";

class RewardedAdsTest : public MetaTest {
 protected:
  RewardedAdsTest() {
    RewardedAdsManager::network = {[this] { return videoAvailable; },
                                   [this](std::function<void(bool)> done) {
                                     ++shows;
                                     pending = std::move(done);
                                   }};
  }
  // The hook is static and its lambdas capture this fixture, so it is emptied here; left in place,
  // it would point into a destroyed object.
  ~RewardedAdsTest() override { RewardedAdsManager::network = {}; }

  void openCoinsWindow() {
    load("Menu");
    runtime.stepFrames(2);
    find<MenuContentWindow>()->ShowCoins();
    runtime.step();
    video = find<RewardedAdsManager>();
    ASSERT_TRUE(video);
  }
  std::string label() { return runtime.find(std::string(kAds) + "/Next Video Time")->getComponent<engine::Text>()->text(); }
  bool buttonShown() { return shown(std::string(kAds) + "/Watch Video"); }
  // Moves the clock without running a frame, then refreshes by hand, so the label is worked out
  // for exactly that instant.
  void later(std::chrono::milliseconds by) {
    runtime.clock().advance(by);
    video->RefreshVideoButton();
  }

  bool videoAvailable = true;
  int shows = 0;
  std::function<void(bool)> pending;
  RewardedAdsManager* video = nullptr;
};

TEST_F(RewardedAdsTest, APaidVideoStartsAnHourOfCooldownThatTheNextRefreshAfterItEnds) {
  openCoinsWindow();
  ASSERT_TRUE(buttonShown());
  EXPECT_EQ(label(), "");
  click(std::string(kAds) + "/Watch Video");
  ASSERT_EQ(shows, 1);
  EXPECT_EQ(std::get<int>(*analytics->last("Rewarded ad started")->get("Coins")), 0);
  pending(true);
  pending(true);  // the network reports the reward twice: paid once
  EXPECT_EQ(coins(), 50);
  EXPECT_EQ(analytics->count("Rewarded ad finished"), 1);
  EXPECT_FALSE(buttonShown());
  EXPECT_EQ(label(), "RewardedVideoAvailableIn 60 RewardedVideoAvailableIn2");  // the clock stood still
  runtime.clock().advance(std::chrono::milliseconds{1});
  video->RefreshVideoButton();
  EXPECT_EQ(label(), "RewardedVideoAvailableIn 59 RewardedVideoAvailableIn2");  // whole minutes, dropped
  // Local time 12:00 on 15 June: the next video at 13:00, stored in ISO 8601.
  EXPECT_EQ(engine::obscuredPrefs().getString("NEXT_VIDEO", ""), "2026-06-15T13:00:00");

  later(std::chrono::minutes{30});
  EXPECT_FALSE(buttonShown());
  EXPECT_EQ(label(), "RewardedVideoAvailableIn 29 RewardedVideoAvailableIn2");  // 29:59.999 left
  // 1 ms, 30 min and this step add up to 59:59, so one second is left, which reads as 0 minutes
  // and not yet as available.
  later(std::chrono::seconds{29 * 60 + 59} - std::chrono::milliseconds{1});
  EXPECT_EQ(label(), "RewardedVideoAvailableIn 0 RewardedVideoAvailableIn2");
  later(std::chrono::seconds{1});  // exactly the stored time
  EXPECT_TRUE(buttonShown());
  EXPECT_EQ(label(), "");
  // The refresh clears the date in GameState but leaves the stored preference as it was.
  EXPECT_EQ(GameState::nextVideoDate, "");
  EXPECT_EQ(engine::obscuredPrefs().getString("NEXT_VIDEO", ""), "2026-06-15T13:00:00");

  click(std::string(kAds) + "/Watch Video");
  pending(true);
  EXPECT_EQ(coins(), 100);  // a new cooldown pays again
}

TEST_F(RewardedAdsTest, AClosedVideoPaysNothingAndASecondPressWaitsForTheFirst) {
  openCoinsWindow();
  video->ShowRewardedVideo();
  // No result has come yet, so this press is dropped; pending(false) below frees the next one.
  video->ShowRewardedVideo();
  EXPECT_EQ(shows, 1);
  pending(false);
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(GameState::nextVideoDate, "");
  EXPECT_TRUE(buttonShown());
  EXPECT_EQ(analytics->count("Rewarded ad closed"), 1);
  video->ShowRewardedVideo();
  EXPECT_EQ(shows, 2);
}

TEST_F(RewardedAdsTest, WithNoVideoTheWindowSaysSoAndLooksAgainEverySecond) {
  videoAvailable = false;
  openCoinsWindow();
  EXPECT_FALSE(buttonShown());
  EXPECT_EQ(label(), "RewardedVideoUnavailable");
  video->ShowRewardedVideo();  // latched with nothing to show
  EXPECT_EQ(shows, 0);
  videoAvailable = true;
  runtime.stepFrames(70);  // the retry a second later finds one
  EXPECT_TRUE(buttonShown());
  video->ShowRewardedVideo();
  EXPECT_EQ(shows, 0);  // the latch holds until a result
}

TEST_F(RewardedAdsTest, TheGamesAdManagerNeverHasAVideoAndAnOldCultureDateStillReads) {
  RewardedAdsManager::network = {};
  openCoinsWindow();
  EXPECT_EQ(label(), "RewardedVideoUnavailable");

  // The show callback can stay empty, because the rest of this test refreshes and never presses
  // the button.
  RewardedAdsManager::network = {[] { return true; }, {}};
  GameState::nextVideoDate = "15/06/2026 12:45:00";  // an older save's en-GB form
  video->RefreshVideoButton();
  // From 12:00 to 12:45 is 45 minutes; the text has to be read day first, as there is no month 15.
  EXPECT_EQ(label(), "RewardedVideoAvailableIn 45 RewardedVideoAvailableIn2");
}

}  // namespace
}  // namespace game::test
