#pragma once
// Getting round the open world quickly, and coming back where the player left it.
//
// FastTravel: a travel point. Tapped (its collider, or its UI element when it sits on the big
// map), it puts the player (tagged "Player") at `postion`, closes the big map, forces the player
// out of any vehicle (GameControl::GetOutVehicle2, which ends the ride at once) and takes no
// other tap for 3 s.
// SaveLocation: the player's place in the town, kept in the plain preferences as floats "XX",
// "YY", "ZZ". When the scene starts the stored place (each key that is there; the scene's x, y, z
// otherwise) is read, the player is put there 0.1 s later, and from 0.3 s after that the place
// follows the player each frame; it is stored when the component is disabled (leaving the scene
// too). A stored value that is not a finite number is not used (logged): the scene's value stays.
// Each frame the object named "DeadPoint" is hidden. SendMe() (a button) gets the player out of
// a vehicle and 0.2 s later puts them at `placebox`, the way home.
//
// Scene fields: FastTravel "postion"; SaveLocation "x", "y", "z", "placebox".
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/ui/pointer_events.h"

namespace engine {
class DrivingHud;
}

namespace game {

class GameControl;

class FastTravel : public engine::Component, public engine::UiPointerHandler {
 public:
  static constexpr float kLockSeconds = 3;
  engine::Ref<engine::Object> player;
  engine::Ref<engine::Object> postion;
  engine::Ref<engine::DrivingHud> G;
  engine::Ref<GameControl> con;
  bool can = true;

  // What a tap does.
  void Travel();
  void fields(engine::Fields& f) override;
  void onStart() override;
  void onPointerDown() override { Travel(); }
  void onUiClick(const engine::UiPointerEvent&) override { Travel(); }

 private:
  engine::Routine Unlock();
};

class SaveLocation : public engine::Component {
 public:
  engine::Ref<engine::Object> player;
  float x = 0, y = 0, z = 0;
  bool set = false;
  engine::Ref<engine::Object> placebox;
  engine::Ref<GameControl> con;
  engine::Ref<engine::Object> dead;

  void SendMe();
  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;
  void onDisable() override;

 private:
  engine::Routine Restore();
  engine::Routine GoHome();
};

}  // namespace game
