/*
 * Hands the configured app id to the push service at scene start; an empty id returns before the
 * service is touched.
 */
#include "core/push_startup.h"

#include "engine/platform/settings.h"
#include "engine/scene/log.h"
#include "engine/services/push_notifications.h"

namespace game {

void PushStartup::onStart() {
  std::string appId = engine::settings().getString("push.appId");
  if (appId.empty()) {
    engine::log::warn("Push notifications not started: the setting push.appId is empty");
    return;
  }
  engine::PushNotifications::current().initialise(appId);
}

}  // namespace game
