#pragma once
// The push-notification service. The game only starts it, with the application's push app id
// (a setting). LocalPushNotifications has no server to talk to: it records and logs the start.
//
// One service is current for the process (install/current); main thread only.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class PushNotifications {
 public:
  virtual ~PushNotifications() = default;
  virtual void initialise(std::string_view appId) = 0;

  // The service game code uses. Until one is installed it is a LocalPushNotifications.
  static PushNotifications& current();
  static void install(std::shared_ptr<PushNotifications> service);
};

class LocalPushNotifications : public PushNotifications {
 public:
  // Logs "Push notifications initialised with app id <id>".
  void initialise(std::string_view appId) override;

  bool initialised() const { return initialised_; }
  const std::string& appId() const { return appId_; }

 private:
  bool initialised_ = false;
  std::string appId_;
};

}  // namespace engine
