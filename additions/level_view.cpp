/*
 * Keeps the main camera on a boom behind the player's eyes in third person and shortens the boom
 * at walls. onCreate saves the camera's local place as the eyes before it shifts the camera;
 * onLateUpdate casts its ray from that saved place.
 */
#include "additions/level_view.h"

#include <algorithm>

#include "core/game_state.h"
#include "engine/data/fields.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/layers.h"
#include "engine/scene/runtime.h"
#include "level/interaction.h"

namespace game {

void LevelView::fields(engine::Fields& f) {
  f("boom", boom);
  f("wallMargin", wallMargin);
}

void LevelView::onCreate() {
  third_ = GameState::mkmkmkmkm == cam::third;
  if (!third_) return;
  engine::Object* camera = runtime().findWithTag("MainCamera");
  if (!camera) {
    third_ = false;
    return;
  }
  camera_ = camera;
  eye_ = camera->transform().localPosition();
  camera->transform().setLocalPosition(eye_ + boom);
}

// onLateUpdate leaves early in first person, so without this reset a value from another level
// would stay.
void LevelView::onStart() { InteractionManager::reachExtra = 0; }

void LevelView::onLateUpdate() {
  if (!third_ || !camera_) return;
  engine::Transform& cam = camera_->transform();
  engine::Transform* body = cam.parent();
  if (!body) return;
  // The camera's look has put it back on its boom (with the walking bob); draw it in before a wall.
  const engine::Vec3 eyes = body->transformPoint(eye_);
  engine::Vec3 out = cam.position() - eyes;
  const float length = out.length();
  if (length < 1e-4f) return;
  engine::RaycastHit hit;
  const engine::LayerMask walls = ~engine::Layers::mask({"LocalPlayer", "Interactable", "Ignore Raycast"});
  if (engine::PhysicsWorld::of(runtime()).raycast(eyes, out, hit, length + wallMargin, walls)) {
    // The ray reaches wallMargin past the camera. With length 1.5, margin 0.25 and a hit at 1.0,
    // keep is 0.75 and the camera sits halfway out.
    const float keep = std::max(0.0f, hit.distance - wallMargin);
    cam.setPosition(eyes + out * (keep / length));
  }
  InteractionManager::reachExtra = (cam.position() - eyes).length();
}

}  // namespace game
