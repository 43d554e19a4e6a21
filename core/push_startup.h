#pragma once
// Starts the push-notification service when its scene starts, with the application's push app id
// (the setting "push.appId", a UUID-form build value). Without an app id it logs that and starts
// nothing.
#include "engine/scene/component.h"

namespace game {

class PushStartup : public engine::Component {
 public:
  void onStart() override;
};

}  // namespace game
