// The local ads service: answers later and only to listeners that still exist, scripted fill and
// outcomes, loads that back off after failures, and the banner state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/settings.h"
#include "engine/scene/component.h"
#include "engine/scene/runtime.h"
#include "engine/services/ads.h"

namespace engine::test {
namespace {

// Writes down every answer, in order.
class Listener : public Component, public AdsListener {
 public:
  // Each entry is the event, then the unit, then the error or state name, joined by spaces, and
  // the tests compare these strings exactly. The free-text message that comes with an error is
  // dropped, so its wording can change without breaking a test.
  std::vector<std::string> heard;
  void onAdsInitializationComplete() override { heard.push_back("init"); }
  void onAdsInitializationFailed(AdsInitializationError, const std::string&) override { heard.push_back("init failed"); }
  void onAdsAdLoaded(const std::string& unit) override { heard.push_back("loaded " + unit); }
  void onAdsFailedToLoad(const std::string& unit, AdsLoadError e, const std::string&) override {
    heard.push_back("load failed " + unit + " " + adsErrorName(e));
  }
  void onAdsShowFailure(const std::string& unit, AdsShowError e, const std::string&) override {
    heard.push_back("show failed " + unit + " " + adsErrorName(e));
  }
  void onAdsShowStart(const std::string& unit) override { heard.push_back("start " + unit); }
  void onAdsShowComplete(const std::string& unit, AdsShowCompletionState s) override {
    heard.push_back("complete " + unit + " " + adsStateName(s));
  }
};

// The constructor's update(0) delivers the answer to initialize(), so each test starts with "init"
// already heard. Tests that compare the whole list clear it first.
class AdsTest : public ::testing::Test {
 protected:
  AdsTest() {
    listener = runtime.createObject("Listener")->addComponent<Listener>();
    ads.initialize("game", true, listener);
    ads.update(0);
  }
  // Time is only what is passed to update(), so frames(60, 0.05) plays 3 seconds without waiting
  // for them.
  void frames(int n, double delta = 1.0 / 60) {
    for (int i = 0; i < n; ++i) ads.update(delta);
  }
  std::vector<std::string>& heard() { return listener->heard; }

  // Declared before ads so that it is destroyed after it: the runtime owns the listener that ads
  // was given.
  Runtime runtime;
  LocalAds ads;
  Listener* listener = nullptr;
};

TEST_F(AdsTest, AnswersComeLaterNeverInsideTheCall) {
  heard().clear();
  ads.load("I", listener);
  EXPECT_TRUE(heard().empty());
  ads.update(0);
  EXPECT_EQ(heard(), std::vector<std::string>{"loaded I"});
  ads.show("I", listener);
  EXPECT_EQ(heard().size(), 1u);
  // With no script set for the unit, the show takes no time, so start and complete both arrive in
  // this one update.
  ads.update(0);
  EXPECT_EQ(heard(), (std::vector<std::string>{"loaded I", "start I", "complete I COMPLETED"}));
  EXPECT_FALSE(ads.isLoaded("I"));  // a shown ad is used up
  ads.show("I", listener);
  ads.update(0);
  EXPECT_EQ(heard().back(), "show failed I NOT_READY");
}

TEST_F(AdsTest, ScriptedOutcomesAndLength) {
  ads.setScript("R", {true, AdsOutcome::Skipped, 5, 0});
  ads.setScript("F", {true, AdsOutcome::Failed, 1, 0});
  ads.load("R", listener);
  ads.load("F", listener);
  ads.update(0);
  heard().clear();
  ads.show("R", listener);
  ads.show("F", listener);  // one show at a time
  ads.update(0);
  // The refused show does not use up F's ad. It stays loaded, which is why the later show of F
  // reaches its scripted failure instead of NOT_READY.
  EXPECT_EQ(heard(), (std::vector<std::string>{"start R", "show failed F ALREADY_SHOWING"}));
  ASSERT_TRUE(ads.showing());
  EXPECT_EQ(ads.showing()->unit, "R");
  frames(60, 0.05);  // 3 s of the 5
  EXPECT_EQ(heard().size(), 2u);
  // Compared with a tolerance because sixty steps of 0.05 do not add up to exactly 3 in floating
  // point.
  EXPECT_NEAR(ads.showing()->secondsLeft, 2, 1e-6);
  frames(60, 0.05);
  EXPECT_EQ(heard().back(), "complete R SKIPPED");
  EXPECT_FALSE(ads.showing());
  ads.show("F", listener);
  frames(40, 0.05);
  EXPECT_EQ(heard().back(), "show failed F VIDEO_PLAYER_ERROR");
  EXPECT_FALSE(ads.showing());
}

TEST_F(AdsTest, AGoneListenerHearsNothing) {
  ads.setScript("R", {true, AdsOutcome::Completed, 2, 0});
  ads.load("R", listener);
  ads.update(0);
  ads.show("R", listener);
  // Taken before the destroy and still readable after it: only ads.update() runs below, no runtime
  // frame ends, so the component's memory is not yet released.
  std::vector<std::string>& record = heard();
  record.clear();
  runtime.destroy(&listener->object());  // the scene that asked has gone (freed at the frame's end)
  frames(200);
  EXPECT_TRUE(record.empty());
  // Answers to a gone listener are dropped, not kept waiting, and its 2 second show ends as well,
  // so the next scene is not blocked by it.
  EXPECT_EQ(ads.pendingAnswers(), 0u);
  EXPECT_FALSE(ads.showing());
}

TEST_F(AdsTest, OfflineReloadsBackOffInsteadOfLooping) {
  // A game that asks again on every failure, as the game's ads do.
  struct Retrier : Listener {
    // Must be set before the first load, because the failure callback calls through it.
    LocalAds* ads = nullptr;
    void onAdsFailedToLoad(const std::string& unit, AdsLoadError e, const std::string& m) override {
      Listener::onAdsFailedToLoad(unit, e, m);
      // This asks again from inside the delivery of an answer, so update() has to cope with load()
      // being called while it is handing answers out.
      ads->load(unit, this);
    }
  };
  auto* retrier = runtime.createObject("Retrier")->addComponent<Retrier>();
  retrier->ads = &ads;
  // The first wait is 2 seconds and doubling stops at 8.
  ads.setRetry(2, 8);
  ads.setScript("I", {false, AdsOutcome::Completed, 0, 0});
  ads.load("I", retrier);
  // Tries fall at about 0, 2, 6, 14, 22, 30, 38, 46 and 54 seconds. The tenth would come at 62,
  // after the minute is over.
  frames(60 * 60);  // a minute offline
  // Failures come 2, 4, 8, 8, 8 ... seconds apart: 9 tries in 60 s, whatever the asks.
  EXPECT_EQ(ads.loadAttempts("I"), 9);
  EXPECT_GE(ads.loadRequests("I"), 9);

  // Back online: the next try fills, and the waits start over.
  ads.setScript("I", {true, AdsOutcome::Completed, 0, 0});
  // Nine seconds is longer than the longest wait of 8, so the next try falls inside it wherever
  // the current wait stands.
  frames(60 * 9);
  EXPECT_TRUE(ads.isLoaded("I"));
  EXPECT_EQ(retrier->heard.back(), "loaded I");
}

TEST_F(AdsTest, RepeatedLoadsOfOneUnitAreOneLoad) {
  ads.setScript("I", {true, AdsOutcome::Completed, 0, 1});
  // All five calls come before any update, while the first load is still open, so they join it
  // instead of starting their own.
  for (int i = 0; i < 5; ++i) ads.load("I", listener);
  frames(70);
  EXPECT_EQ(ads.loadAttempts("I"), 1);
  EXPECT_TRUE(ads.isLoaded("I"));
}

TEST_F(AdsTest, BeforeInitialisationNothingShows) {
  // A separate service, since the fixture's one is already initialised.
  LocalAds fresh;
  fresh.show("I", listener);
  fresh.load("I", listener);
  // Removes only the fixture's "init". The two refusals are still waiting for fresh.update(), so
  // they are not lost.
  heard().clear();
  fresh.update(0);
  EXPECT_EQ(heard(), (std::vector<std::string>{"show failed I NOT_INITIALIZED", "load failed I INITIALIZE_FAILED"}));
  fresh.setInitializationFails(true);
  fresh.initialize("game", false, listener);
  fresh.update(0);
  EXPECT_EQ(heard().back(), "init failed");
  EXPECT_FALSE(fresh.isInitialized());
}

TEST_F(AdsTest, TheBannerIsAState) {
  EXPECT_FALSE(ads.bannerShown());
  // No update() follows in this test: banner calls take effect at once, unlike loads and shows,
  // which answer later.
  ads.setBannerPosition(BannerPosition::TopCenter);
  ads.showBanner("bannerPlacement");
  EXPECT_TRUE(ads.bannerShown());
  EXPECT_EQ(ads.bannerPlacement(), "bannerPlacement");
  EXPECT_EQ(ads.bannerPosition(), BannerPosition::TopCenter);
  ads.hideBanner();
  EXPECT_FALSE(ads.bannerShown());
}

TEST_F(AdsTest, TheScriptComesFromSettings) {
  Settings s;
  s.set("ads.default.lengthSeconds", 3);
  s.set("ads.default.outcome", "skipped");
  // R gives only its outcome and N only its fill; what a unit leaves out comes from ads.default. X
  // is not listed and so takes the defaults whole, which is why it ends as skipped.
  s.set("ads.units", nlohmann::json::array({{{"unit", "R"}, {"outcome", "completed"}}, {{"unit", "N"}, {"fill", false}}}));
  s.set("ads.retry.firstSeconds", 0);  // too small: the floor stays
  ads.configure(s);
  ads.load("R", listener);
  ads.load("N", listener);
  ads.load("X", listener);
  ads.update(0);
  heard().clear();
  ads.show("X", listener);
  // 200 steps of 0.02 are 4 seconds, enough to play the default length of 3 to its end.
  frames(200, 0.02);
  EXPECT_EQ(heard().back(), "complete X SKIPPED");
  ads.show("R", listener);
  frames(200, 0.02);
  EXPECT_EQ(heard().back(), "complete R COMPLETED");
  EXPECT_FALSE(ads.isLoaded("N"));
}

}  // namespace
}  // namespace engine::test
