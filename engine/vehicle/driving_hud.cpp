/*
 * Switches the town's HUD between the open big map and the driving or walking panels, and turns
 * the speed needle. setBigMap sets the panels at once on either change, while the per-frame update
 * touches them only with the map closed, on its first run and when the player gets into or out of
 * a vehicle. Dragging the map and turning the needle happen in that same update, after the panels
 * are settled.
 */
#include "engine/vehicle/driving_hud.h"

#include <algorithm>

#include "engine/data/fields.h"
#include "engine/input/on_screen_controls.h"
#include "engine/render/camera.h"
#include "engine/render/shader.h"
#include "engine/scene/quaternion.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "engine/vehicle/vehicle_parts.h"

namespace engine {

namespace {
// Unset references are skipped, so a scene can leave out any of the panels.
void show(const Ref<Object>& o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

void DrivingHud::fields(Fields& f) {
  f("bigMapCamera", bigMapCamera);
  f("bigMapPosition", bigMapPosition);
  f("bigMapPanel", bigMapPanel);
  f("miniMap", miniMap);
  f("tachometer", tachometer);
  f("vehicleControls", vehicleControls);
  f("playerControls", playerControls);
  f("mapDrag", mapDrag);
  f("dragSpeed", dragSpeed);
  f("needle", needle);
  f("needleFrom", needleFrom);
  f("needleTo", needleTo);
  f("needleTopSpeed", needleTopSpeed);
}

void DrivingHud::onCreate() {
  for (const Ref<Object>* map : {&bigMapCamera, &miniMap})
    if (*map)
      if (auto* cam = (*map)->getComponent<Camera>()) {
        cam->setFog(false);
        // Without an "Unlit" shader the camera keeps its normal shading, but its fog is off either
        // way.
        if (auto flat = Shader::find("Unlit")) cam->setReplacementShader(flat, "");
      }
}

DrivingHud* DrivingHud::find() {
  Runtime* rt = Runtime::currentOrNull();
  return rt ? rt->findObjectOfType<DrivingHud>() : nullptr;
}

void DrivingHud::setBigMap(bool on) {
  if (bigMapCamera) {
    bigMapCamera->transform().setPosition(bigMapPosition);
    bigMapCamera->transform().setRotation(Quat::euler(90, 0, 0));
  }
  bigMap_ = on;
  dragging_ = on;
  show(bigMapCamera, on);
  show(bigMapPanel, on);
  show(miniMap, !on);
  if (on) {
    show(tachometer, false);
    show(vehicleControls, false);
    show(playerControls, false);
  } else {
    // Asks for the driving state afresh, because onUpdate does not track it while the map is open
    // and drivingShown_ may be out of date.
    showControls(playerDriving());
  }
}

bool DrivingHud::playerDriving() const { return VehicleAI::playerDriven(runtime()) != nullptr; }

void DrivingHud::showControls(bool driving) {
  show(tachometer, driving);
  show(vehicleControls, driving);
  show(playerControls, !driving);
}

void DrivingHud::onUpdate() {
  if (!bigMap_) {
    const bool driving = playerDriving();
    // shownOnce_ forces the first pass through: drivingShown_ starts false, so a player who begins
    // on foot would otherwise count as no change and the panels would keep their scene state.
    if (driving != drivingShown_ || !shownOnce_) showControls(driving);
    drivingShown_ = driving;
    shownOnce_ = true;
  }
  if (dragging_ && mapDrag && bigMapCamera) {
    const Vec2 d = mapDrag->dragDelta();
    // Looking straight down, screen right is world +X and screen up is world +Z: the map follows
    // the finger, so the camera moves the other way.
    Transform& t = bigMapCamera->transform();
    // At 0.25 metres a pixel, a drag of (10, 4) moves the camera by -2.5 on X and -1 on Z; its
    // height stays.
    t.setPosition(t.position() - Vec3{d.x, 0, d.y} * dragSpeed);
  }
  if (needle) {
    const VehicleAI* driven = VehicleAI::playerDriven(runtime());
    const float speed = driven ? driven->speed : 0;
    // With the defaults, 40 km/h of 160 gives k = 0.25 and an angle of 120 - 240 * 0.25 = 60
    // degrees. A top speed of zero or less rests the needle at needleFrom instead of dividing by
    // it.
    const float k = needleTopSpeed > 0 ? std::clamp(speed / needleTopSpeed, 0.0f, 1.0f) : 0;
    needle->transform().setLocalRotation(Quat::euler(0, 0, needleFrom + (needleTo - needleFrom) * k));
  }
}

}  // namespace engine
