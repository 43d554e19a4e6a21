#pragma once
// The game-services piece of the Android build's menu, here for its one scene switch: the
// open-world button of the menu's open-world window.
//
// LOADOPENW(): the chosen level becomes the open world (GameState::currentLevel and chosenLevel =
// OpenW), then the after-game scene "PostGameAd" is loaded by its path, which goes on to the town.
// `achievements` and `leaderboards` are the window's two buttons; nothing here works them.
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Button;
}

namespace game {

class SocialGoogle : public engine::Component {
 public:
  bool isAvailable = true;
  engine::Ref<engine::Button> achievements, leaderboards;

  void LOADOPENW();
  void fields(engine::Fields& f) override;
};

}  // namespace game
