#pragma once
// The bot's part of the space route.
//
// In the space base (a level with a SpaceManger) the level bot first brings in the bags as
// anywhere; then it fetches the space items, the nearest first, until more than three are counted
// (the exit door would otherwise let the player out on foot), taps the exit door, which shows the
// launch passage, and taps the passage's airlock door (AutoplayBot::chooseSpaceGoal).
//
// In "Space" the SpacePilot flies the ship to the station as a player would: one finger holds the
// on-screen stick and steers the nose at the marker's target (full over at 20 degrees off, less
// when nearer the line), another holds the boost control while the way ahead is long. Turret hits
// may wreck the ship, which starts again from the base; the pilot just flies on. It logs when the
// ship arrives ("autoplay: the ship arrived after N s of flight").
#include "engine/scene/handle.h"
#include "engine/scene/math.h"

namespace engine {
class Input;
class Runtime;
}  // namespace engine

namespace game {
class ShipController;
}

namespace app {

class SpacePilot {
 public:
  SpacePilot(engine::Runtime& runtime, engine::Input& input) : runtime_(runtime), input_(input) {}
  // Reads the flight and moves the fingers for this frame. Call once before each frame in "Space".
  void beforeFrame();
  // Lets go of the stick and the boost (the flight is over).
  void release();

 private:
  engine::Runtime& runtime_;
  engine::Input& input_;
  engine::Ref<game::ShipController> ship_;
  bool stickDown_ = false, boostDown_ = false;
  bool arrivalLogged_ = false;
  double startedAt_ = -1;
  engine::Vec2 stickCentre_{};
};

}  // namespace app
