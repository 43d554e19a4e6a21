#pragma once
// A developer tool: each time the key Z goes down, saves a screenshot at 5 times the screen
// resolution as "room_<n>.png" in the data folder, n counting from 0.
#include "engine/scene/component.h"

namespace game {

class AdHocScreenshots : public engine::Component {
 public:
  int screenshotIndex = 0;
  void onUpdate() override;
};

}  // namespace game
