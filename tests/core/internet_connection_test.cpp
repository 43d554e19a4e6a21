/*
 * Checks when the connection window opens and when the offline indicator shows, with simulated
 * time and a reachability service whose answer is forced. Each test builds its components in the
 * fixture's runtime, steps the frames and reads the window or canvas state. The service, the ads
 * flag and the pause menu callback are static, so the fixture puts them back after every test.
 */
#include <gtest/gtest.h>

#include "core/ad_static_state.h"
#include "core/internet_connection.h"
#include "engine/scene/scene.h"
#include "engine/services/network_reachability.h"
#include "engine/ui/canvas.h"

using namespace game;

namespace {

class ConnectionWatch : public ::testing::Test {
 protected:
  void SetUp() override {
    reachability_->setForced(false);  // the device is offline
    engine::NetworkReachability::install(reachability_);
  }
  void TearDown() override {
    engine::NetworkReachability::install(nullptr);
    AdStaticState::adsEnabled = true;
    // The callback set by a test captures a local counter by reference, so it must not outlive
    // that test.
    InternetConnectionRequired::hidePauseMenu = nullptr;
  }
  InternetConnectionRequired* makeWindow() {
    engine::Object* o = rt_.createObject("Connection window");
    canvas_ = o->addComponent<engine::Canvas>();
    canvas_->setEnabled(false);
    return o->addComponent<InternetConnectionRequired>();
  }

  engine::Runtime rt_;
  std::shared_ptr<engine::LocalNetworkReachability> reachability_ = std::make_shared<engine::LocalNetworkReachability>();
  engine::Canvas* canvas_ = nullptr;
};

}  // namespace

TEST_F(ConnectionWatch, OfflineWithAdsTheWindowOpensAt85SecondsAndAgainAfterEachCheck) {
  int pauseMenuHidden = 0;
  InternetConnectionRequired::hidePauseMenu = [&] { ++pauseMenuHidden; };
  auto* window = makeWindow();
  // The steps stop on both sides of the 85 s mark: 84.5 s is too early, 85.5 s is past it.
  rt_.stepSeconds(84.5);
  EXPECT_FALSE(window->IsInternetConnectionCanvasOpened());
  rt_.stepSeconds(1);
  EXPECT_TRUE(window->IsInternetConnectionCanvasOpened());
  EXPECT_TRUE(canvas_->enabled());

  window->CloseWindow();
  EXPECT_FALSE(canvas_->enabled());
  EXPECT_EQ(pauseMenuHidden, 1);
  // With a check at 85 s the next is due at 145 s. The clock reads 144.5 s after this step and 146
  // s after the following one.
  rt_.stepSeconds(59);
  EXPECT_FALSE(window->IsInternetConnectionCanvasOpened());
  rt_.stepSeconds(1.5);
  EXPECT_TRUE(window->IsInternetConnectionCanvasOpened()) << "the next check, 60 s after the last";

  window->CloseWindow();
  reachability_->setForced(true);
  rt_.stepSeconds(120);
  EXPECT_FALSE(window->IsInternetConnectionCanvasOpened()) << "online: the checks find a connection";
}

TEST_F(ConnectionWatch, AdFreeTheWindowNeverOpens) {
  AdStaticState::adsEnabled = false;
  auto* window = makeWindow();
  // Long enough to pass the checks at 85, 145, 205 and 265 s.
  rt_.stepSeconds(300);
  EXPECT_FALSE(window->IsInternetConnectionCanvasOpened());
}

TEST_F(ConnectionWatch, TheIndicatorShowsExactlyWhileOffline) {
  engine::Object* warning = rt_.createObject("Check your connection");
  auto* check = rt_.createObject("Indicator")->addComponent<internetcheck>();
  check->checkyourConnection = warning;
  rt_.step();
  EXPECT_TRUE(warning->activeSelf());
  reachability_->setForced(true);
  rt_.step();
  EXPECT_FALSE(warning->activeSelf());
}
