/*
 * Checks that PushStartup starts the installed push service with the app id from the settings, and
 * leaves it alone when that id is empty. The service is a static slot and the settings are
 * process-wide, so both are set before each scene runs.
 */
#include <gtest/gtest.h>

#include "core/push_startup.h"
#include "engine/platform/settings.h"
#include "engine/scene/scene.h"
#include "engine/services/push_notifications.h"

using namespace game;

TEST(PushStartup, StartsThePushServiceWithTheAppIdFromSettings) {
  auto push = std::make_shared<engine::LocalPushNotifications>();
  engine::PushNotifications::install(push);
  engine::settings().set("push.appId", "3f1c2d9e-7a4b-4c1e-9b2f-5d6e7a8b9c0d");
  engine::log::Capture capture;
  {
    engine::Runtime rt;
    rt.createObject("Push")->addComponent<PushStartup>();
    rt.step();
  }
  EXPECT_TRUE(push->initialised());
  EXPECT_EQ(push->appId(), "3f1c2d9e-7a4b-4c1e-9b2f-5d6e7a8b9c0d");
  EXPECT_TRUE(capture.contains("Push notifications initialised with app id 3f1c2d9e-7a4b-4c1e-9b2f-5d6e7a8b9c0d"));

  // A new service object is needed, as the first one would still report that it was initialised.
  auto unset = std::make_shared<engine::LocalPushNotifications>();
  engine::PushNotifications::install(unset);
  engine::settings().set("push.appId", "");
  {
    engine::Runtime rt;
    rt.createObject("Push")->addComponent<PushStartup>();
    rt.step();
  }
  EXPECT_FALSE(unset->initialised()) << "no app id, no start";
  EXPECT_TRUE(capture.contains("push.appId is empty"));
  engine::PushNotifications::install(nullptr);
}
