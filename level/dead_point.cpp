/*
 * Keeps the player's body in step with the third-person rig and works the Buttonmap zones that
 * touch this object. The scene start looks up the HUD and camera, the frame update refreshes the
 * handles to player and rig, and the trigger callbacks act on the zone alone.
 */
#include "level/dead_point.h"

#include "engine/data/fields.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/runtime.h"
#include "level/buttonmap.h"

namespace game {

void DeadPoint::fields(engine::Fields& f) {
  f("hide", hide);
  f("thirdperson", thirdperson);
  f("height", height);
  f("Radius", Radius);
  f("city", city);
}

void DeadPoint::onStart() {
  ui = runtime().findWithTag("ui");
  cam2 = runtime().findWithTag("c");
  if (!thirdperson) {
    if (ui) ui->setActive(false);
    if (cam2) cam2->setActive(false);
  }
}

void DeadPoint::switchchar() {
  // The two tags differ just in the case of the first letter: "Player" is the body, "player" the
  // rig. Swapping them would move the rig onto the player.
  if (!Mainchar) Mainchar = runtime().findWithTag("Player");
  if (!third) third = runtime().findWithTag("player");
  if (Mainchar && third) Mainchar->transform().setPosition(third->transform().position());
  thirdperson = true;
}

void DeadPoint::onTriggerEnter(engine::Collider& other) {
  engine::Object& o = other.object();
  if (o.name() != "Trigger") return;
  Buttonmap* zone = o.getComponent<Buttonmap>();
  if (!zone) return;
  if (zone->triggeropen && zone->Openn) zone->Openn->setActive(true);
  // Follows the opening line, so a zone with both switches set leaves `Openn` hidden.
  if (zone->triggerclose && zone->Openn) zone->Openn->setActive(false);
  if (zone->triggerforcolliderclose && zone->capsuleCollider) zone->capsuleCollider->setEnabled(false);
  if (zone->triggerforcollideropen && zone->capsuleCollider) zone->capsuleCollider->setEnabled(true);
  if (zone->insideouttrigger && zone->Openn) zone->Openn->setActive(true);
}

void DeadPoint::onTriggerExit(engine::Collider& other) {
  engine::Object& o = other.object();
  if (o.name() != "Trigger") return;
  if (Buttonmap* zone = o.getComponent<Buttonmap>())
    if (zone->insideouttrigger && zone->Openn) zone->Openn->setActive(false);
}

void DeadPoint::onUpdate() {
  // Kept from frame to frame while the hierarchy stands still; a handle is set again only when
  // the object it names changes.
  if (engine::Object* rig = thirdFind_.byTag(runtime(), "player"); third.get() != rig) third = rig;
  if (engine::Object* body = mainFind_.byTag(runtime(), "Player"); Mainchar.get() != body) Mainchar = body;
  // The handles above are refreshed even when `city` is set; just the resizing and the riding are
  // skipped.
  if (city || !Mainchar) return;
  if (auto* body = Mainchar->getComponent<engine::CharacterController>()) {
    body->height = height;
    body->radius = Radius;
  }
  if (thirdperson && third) {
    // Repeated on each frame in third person, so a player that has drifted from the rig is put
    // back on it.
    Mainchar->transform().setPosition(third->transform().position());
    for (auto& o : hide)
      if (o) o->setActive(false);
    Mainchar->transform().setParent(&third->transform());
  }
}

}  // namespace game
