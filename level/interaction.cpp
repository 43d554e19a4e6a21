#include "level/interaction.h"

#include <algorithm>
#include <cmath>

#include "core/game_state.h"
#include "core/message_bus.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/layers.h"
#include "engine/scene/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "level/player_manager.h"

namespace game {

void Interactable::TryInteract() {
  if (isAnyActive) return;
  if (pressedFrame_ == engine::Time::frameCount()) return;  // the press of this touch acted already
  isAnyActive = true;
  Clicked();
}

void Interactable::Press() {
  const std::int64_t frame = engine::Time::frameCount();
  if (pressedFrame_ == frame) return;
  pressedFrame_ = frame;
  anyPressFrame_ = frame;
  Clicked();
}

bool Interactable::PressedThisFrame() { return anyPressFrame_ == engine::Time::frameCount(); }

// ---------------------------------------------------------------- InteractionManager

void InteractionManager::onCreate() {
  Interactable::isAnyActive = false;
  reachExtra = 0;
  MessageBus::AddObserver(Messages::INPUT_ON, this, &InteractionManager::InputOn);
  MessageBus::AddObserver(Messages::INPUT_OFF, this, &InteractionManager::InputOff);
}

void InteractionManager::onStart() {
  layerMask = engine::Layers::mask("Interactable");
  mainCamera = engine::Camera::main();
}

void InteractionManager::onUpdate() {
  if (!isInputOn) return;
  if (Interactable::PressedThisFrame()) return;  // this frame's touch has acted on a prop already
  const auto& touches = engine::Input::current().touches();
  // A finger held on the joystick is a touch every frame; only a touch that begins is a tap.
  if (std::none_of(touches.begin(), touches.end(), [](const engine::Touch& t) { return t.phase == engine::TouchPhase::Began; }))
    return;
  if (!mainCamera) mainCamera = engine::Camera::main();
  engine::Camera* camera = mainCamera.get();
  if (!camera) {
    engine::log::warnOnce("InteractionManager-camera", "InteractionManager: no main camera to tap through");
    return;
  }
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  engine::PhysicsWorld& physics = engine::PhysicsWorld::of(runtime());
  for (const engine::Touch& touch : touches) {
    if (touch.phase != engine::TouchPhase::Began) continue;
    engine::Ray ray = camera->viewportPointToRay({touch.position.x / width, touch.position.y / height});
    engine::RaycastHit hit;
    if (!physics.sphereCast(ray.origin, kRadius, ray.direction, hit, kDistance + reachExtra, layerMask)) continue;
    if (hit.object->compareTag("InteractableBlocker")) continue;
    const float now = static_cast<float>(engine::Time::time());
    if (now > lastInteraction + kCooldown) {
      if (Interactable* prop = hit.object->getComponent<Interactable>()) {
        prop->TryInteract();
      } else {
        engine::log::warn("InteractionManager: \"{}\" is on the Interactable layer but cannot be tapped",
                          hit.object->name());
      }
      lastInteraction = now;
    }
    return;
  }
}

bool InteractionManager::InReach(engine::Object& prop) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  const engine::Vec3 from = camera->transform().position();
  const engine::Vec3 towards = prop.transform().position() - from;
  if (towards.length() < 1e-6f) return true;
  engine::RaycastHit hit;
  if (!engine::PhysicsWorld::of(prop.runtime())
           .sphereCast(from, kRadius, towards.normalized(), hit, kDistance + reachExtra, engine::Layers::mask("Interactable")))
    return false;
  return hit.object == &prop;
}

// ---------------------------------------------------------------- InteractableHighlight

void InteractableHighlight::onStart() {
  const Difficulty d = GameState::currentDifficulty;
  highlightEnabled = d == Difficulty::Casual || d == Difficulty::Easy;
  // The difficulty decides at the start whether props glow; where they never do, the prop never
  // joins the frame's pass.
  if (!highlightEnabled) return;
  if (engine::Renderer* renderer = getComponent<engine::Renderer>()) material = renderer->material();
  // Looked up at every start: the shaders are registered again when the game's assets are.
  highlightShader = engine::Shader::find("Custom/DiffuseHighlight");
  if (material) originalShader = material->shader();
  if (engine::Object* heart = PlayerManager::Instance()->Heart()) playerHeart = heart;
  engine::FramePass<InteractableHighlight>::of(runtime()).join(*this);
}

void InteractableHighlight::onEnable() { engine::FramePass<InteractableHighlight>::touched(*this); }

void InteractableHighlight::onDisable() { engine::FramePass<InteractableHighlight>::touched(*this); }

void InteractableHighlight::onDestroy() { engine::FramePass<InteractableHighlight>::left(*this); }

void InteractableHighlight::passAll(engine::FramePass<InteractableHighlight>& pass) {
  PassState& state = pass.state;
  std::vector<Look>& looks = state.looks;
  const engine::Runtime& runtime = pass.runtime();
  // A prop enabled, disabled, made or gone, or anything destroyed (the heart too: a destroy
  // always moves the structure): every prop is looked at afresh, and the heart read again.
  if (pass.changed || state.structure != runtime.structureVersion()) {
    looks.clear();
    for (InteractableHighlight* h : pass.members())
      if (engine::FramePass<InteractableHighlight>::atWork(*h) && h->material)
        if (const engine::Object* heart = h->playerHeart.get()) looks.push_back({h, &h->transform(), heart});
    pass.changed = false;
    state.structure = runtime.structureVersion();
  }
  // Every prop of a level follows the one heart: its position is read once, as nothing moves
  // while the props are looked at.
  const engine::Object* heartSeen = nullptr;
  engine::Vec3 heartAt{};
  constexpr std::size_t kAhead = 8;  // a resting prop reads only its pose version: a miss of its own
  const std::size_t n = looks.size();
  for (std::size_t i = 0; i < n && i < kAhead; ++i) looks[i].at->prefetchPoseVersion();
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) looks[i + kAhead].at->prefetchPoseVersion();
    Look& look = looks[i];
    const engine::Object* heart = look.heartObject;
    if (heart != heartSeen) heartSeen = heart, heartAt = heart->transform().position();
    if (look.resting && look.at->poseVersion() == look.pose) {
      const engine::Vec3 moved = heartAt - look.heart;
      if (moved.x * moved.x + moved.y * moved.y + moved.z * moved.z < look.reach) continue;
    }
    look.prop->glow(heartAt, look);
  }
}

void InteractableHighlight::glow(engine::Vec3 heart, Look& look) {
  look.resting = false;
  const engine::Vec3 at = transform().position();
  engine::Vec3 d = at - heart;
  const float d2 = d.x * d.x + d.y * d.y + d.z * d.z;
  if (d2 < 70) {
    if (material->shader() != highlightShader) material->setShader(highlightShader);
    material->setFloat("_OutlineWidth", (70 - d2) / 10000);
    return;
  }
  if (material->shader() != originalShader) {
    material->setShader(originalShader);
    return;  // looked at again next frame, as before
  }
  // Far off and showing its own shader. While the heart moves less than the distance beyond the
  // outline's reach (sqrt 70 m), less a centimetre for the rounding of these sums, it stays
  // farther than that reach, and the prop as it is.
  const float reach = std::sqrt(d2) - std::sqrt(70.0f) - 0.01f;
  if (reach <= 0) return;
  look.resting = true;
  look.pose = transform().poseVersion();
  look.heart = heart;
  look.reach = reach * reach;
}

}  // namespace game
