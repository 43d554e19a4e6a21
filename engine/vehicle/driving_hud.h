#pragma once
// The driving HUD of the open-world town: the big map and the panels it hides.
//
// The big map is a camera looking down on the town (`bigMapCamera`, an object kept inactive
// while the map is closed) with a panel of its own. setBigMap(true) or (false) first puts the
// camera back at its stored pose (`bigMapPosition`, looking straight down); on, it lets the
// player drag the map (the `mapDrag` field moves the camera across the town, `dragSpeed` metres a
// pixel), shows the big-map panel and camera and hides the mini-map, the tachometer and the
// vehicle-control and player-control panels; off, the reverse.
// The cameras of both maps (the big map's and the mini-map's, when `miniMap` carries one) draw the
// town as a map: in the flat colours of its materials, without light or fog.
// While the map is closed, the vehicle controls and the tachometer show while the player drives a
// vehicle (a VehicleAI with status 3) and the player controls while they walk.
// The tachometer's needle (`needle`, turned about the screen's normal) follows the speed of the
// vehicle whose VehicleAI says the player drives it: 0 km/h at `needleFrom`, `needleTopSpeed` at
// `needleTo` degrees.
//
// Scene fields: "bigMapCamera", "bigMapPosition", "bigMapPanel", "miniMap", "tachometer",
// "vehicleControls", "playerControls", "mapDrag" (a DragField), "dragSpeed" (0.25), "needle",
// "needleFrom" (120), "needleTo" (-120), "needleTopSpeed" (160).
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"
#include "engine/scene/object.h"

namespace engine {

class DragField;

class DrivingHud : public Component {
 public:
  Ref<Object> bigMapCamera;
  Vec3 bigMapPosition{0, 120, 0};
  Ref<Object> bigMapPanel, miniMap, tachometer, vehicleControls, playerControls;
  Ref<DragField> mapDrag;
  float dragSpeed = 0.25f;
  Ref<Object> needle;
  float needleFrom = 120, needleTo = -120, needleTopSpeed = 160;

  void setBigMap(bool on);
  bool bigMapOn() const { return bigMap_; }
  bool draggingEnabled() const { return dragging_; }
  // The scene's HUD, or null.
  static DrivingHud* find();

  void fields(Fields& f) override;
  void onCreate() override;
  void onUpdate() override;

 private:
  bool playerDriving() const;
  void showControls(bool driving);
  bool drivingShown_ = false, shownOnce_ = false;
  bool bigMap_ = false;
  bool dragging_ = false;
};

}  // namespace engine
