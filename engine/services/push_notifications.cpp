/*
 * Holds the one push service of the process and a local version that notes its start; a repeated
 * initialise() replaces the app id.
 */
#include "engine/services/push_notifications.h"

#include "engine/scene/log.h"

namespace engine {
namespace {

std::shared_ptr<PushNotifications>& installed() {
  static std::shared_ptr<PushNotifications> service = std::make_shared<LocalPushNotifications>();
  return service;
}

}  // namespace

PushNotifications& PushNotifications::current() { return *installed(); }

void PushNotifications::install(std::shared_ptr<PushNotifications> service) {
  // Null brings back a LocalPushNotifications with nothing recorded, so current() can dereference
  // the pointer.
  installed() = service ? std::move(service) : std::make_shared<LocalPushNotifications>();
}

void LocalPushNotifications::initialise(std::string_view appId) {
  initialised_ = true;
  appId_ = std::string(appId);
  log::info("Push notifications initialised with app id {}", appId_);
}

}  // namespace engine
