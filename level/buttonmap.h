#pragma once
// A tap-to-toggle prop that can also mark a trigger zone.
//
// A press on its collider applies the press switches, each on its own, in this order: `Open`
// shows `Openn`, `close` hides `closee`, `capsuleopen` / `capsuleclose` enable / disable
// `capsuleCollider`, `HideMe` hides this object, `OpenMesh` / `CloseMesh` enable / disable
// `meshrender`. When the scene starts, an object with any trigger switch set is renamed "Trigger":
// that is how DeadPoint's trigger zones recognise it (they read the trigger switches).
//
// Scene fields: the objects "Openn", "closee", "messeage"; "capsuleCollider"; "meshrender"; the
// press switches "Open", "close", "HideMe", "capsuleopen", "capsuleclose", "OpenMesh",
// "CloseMesh"; the trigger switches "triggeropen", "triggerclose", "triggerforcolliderclose",
// "triggerforcollideropen", "insideouttrigger".
#include "engine/physics/shape_colliders.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

namespace game {

class Buttonmap : public engine::Component {
 public:
  engine::Ref<engine::Object> Openn, closee, messeage;
  engine::Ref<engine::CapsuleCollider> capsuleCollider;
  engine::Ref<engine::MeshRenderer> meshrender;
  bool Open = false, close = false, HideMe = false, capsuleopen = false, capsuleclose = false, OpenMesh = false,
       CloseMesh = false;
  bool triggeropen = false, triggerclose = false, triggerforcolliderclose = false, triggerforcollideropen = false,
       insideouttrigger = false;

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onPointerDown() override;
};

}  // namespace game
