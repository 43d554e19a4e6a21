#pragma once
// The space base level's item count: the player must tap more than 3 space items before its
// exit door shows the passage to space (ExitDoor::Clicked22). With more than 3 items the object
// blocking the win door hides. SendMeToSpace does nothing.
//
// Scene fields: "blockwindoor", "exitdoor", "space" (objects).
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

namespace game {

class SpaceManger : public engine::Component {
 public:
  int items = 0;  // space items tapped
  engine::Ref<engine::Object> blockwindoor;
  engine::Ref<engine::Object> exitdoor;
  engine::Ref<engine::Object> space;  // the passage the exit door shows

  void SendMeToSpace() {}

  void fields(engine::Fields& f) override;
  void onUpdate() override;
};

}  // namespace game
