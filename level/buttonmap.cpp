/*
 * Applies a set of independent switches to the linked objects when the prop is pressed. The
 * trigger switches have no effect on a press: here they just cause the rename at scene start, and
 * DeadPoint reads them later.
 */
#include "level/buttonmap.h"

#include "engine/data/fields.h"

namespace game {

void Buttonmap::fields(engine::Fields& f) {
  f("Openn", Openn);
  f("closee", closee);
  f("messeage", messeage);
  f("capsuleCollider", capsuleCollider);
  f("meshrender", meshrender);
  f("Open", Open);
  f("close", close);
  f("HideMe", HideMe);
  f("capsuleopen", capsuleopen);
  f("capsuleclose", capsuleclose);
  f("OpenMesh", OpenMesh);
  f("CloseMesh", CloseMesh);
  f("triggeropen", triggeropen);
  f("triggerclose", triggerclose);
  f("triggerforcolliderclose", triggerforcolliderclose);
  f("triggerforcollideropen", triggerforcollideropen);
  f("insideouttrigger", insideouttrigger);
}

void Buttonmap::onStart() {
  if (triggeropen || triggerclose || triggerforcolliderclose || triggerforcollideropen || insideouttrigger)
    object().setName("Trigger");
}

void Buttonmap::onPointerDown() {
  if (Open && Openn) Openn->setActive(true);
  if (close && closee) closee->setActive(false);
  if (capsuleopen && capsuleCollider) capsuleCollider->setEnabled(true);
  // Runs after the enabling line, so with both capsule switches set the collider ends up disabled.
  // The two mesh switches resolve the same way.
  if (capsuleclose && capsuleCollider) capsuleCollider->setEnabled(false);
  if (HideMe) object().setActive(false);
  if (OpenMesh && meshrender) meshrender->setEnabled(true);
  if (CloseMesh && meshrender) meshrender->setEnabled(false);
}

}  // namespace game
