#pragma once
// The third-person switch of a scene, with its trigger zones.
//
// `thirdperson` says whether the scene plays with the third-person rig; the pause manager reads
// it. When the scene starts the objects tagged "ui" (the third-person HUD) and "c" (its camera)
// hide unless `thirdperson` is set. Colliders named "Trigger" (Buttonmap zones) entering this
// object's trigger show or hide their `Openn`, or switch their capsule collider, as their trigger
// switches say; an "inside-out" zone hides `Openn` again when left. Every frame, unless `city`:
// the player's character controller takes `height` and `Radius`, and in third person the player
// (tagged "Player") rides on the rig (tagged "player") with `hide` hidden.
//
// Scene fields: "hide" (objects), "thirdperson", "height", "Radius" (0.5), "city".
#include <vector>

#include "core/kept_find.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

namespace game {

class DeadPoint : public engine::Component {
 public:
  engine::Ref<engine::Object> Mainchar;  // tagged "Player"
  engine::Ref<engine::Object> third;     // tagged "player": the third-person rig
  std::vector<engine::Ref<engine::Object>> hide;
  bool thirdperson = false;
  engine::Ref<engine::Object> ui;    // tagged "ui"
  engine::Ref<engine::Object> cam2;  // tagged "c"
  float height = 0;
  float Radius = 0.5f;
  bool city = false;

  // Moves the player onto the third-person rig and switches to third person (a button).
  void switchchar();

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

 private:
  KeptFind thirdFind_, mainFind_;  // the objects tagged "player" and "Player", looked up every frame
};

}  // namespace game
