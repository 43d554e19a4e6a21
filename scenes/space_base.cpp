/*
 * Runs the space base scene: tapped items are counted on a shared SpaceManger, and a tapped door
 * records the level result, starts the fade and loads the next scene after a delay. Each frame, a
 * marker is placed over a target or held at the screen edge, and the joystick turns and moves its
 * object. A follow camera eases towards its target in the late update. PlaceAtScreenPixel and
 * SmoothDamp are the free helpers behind the marker and the camera.
 */
#include "scenes/space_base.h"

#include <cmath>
#include <string>

#include "core/game_state.h"
#include "core/screen_fader.h"
#include "engine/data/fields.h"
#include "engine/input/on_screen_controls.h"
#include "engine/render/camera.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "level/space_manger.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

// Both anchors sit at the parent's lower left corner, so the anchored position counts from there,
// and the centred pivot puts the element's middle on the pixel. Canvas units are pixels divided by
// the scale: at scale 2, pixel (960, 540) becomes (480, 270).
void PlaceAtScreenPixel(engine::Object& element, Vec2 pixel) {
  engine::RectTransform& r = engine::rectTransformOf(element);
  engine::Canvas* canvas = r.canvas();
  const float scale = canvas && canvas->rootCanvas() ? canvas->rootCanvas()->scaleFactor() : 1.0f;
  r.setAnchorMin({0, 0});
  r.setAnchorMax({0, 0});
  r.setPivot({0.5f, 0.5f});
  r.setAnchoredPosition(pixel / (scale > 0 ? scale : 1.0f));
}

// A critically damped spring, with a polynomial in place of the exponential. The caller must keep
// velocity between calls. From 0 to 10 at rest, with smoothTime 1 and dt 0.1, decay is about
// 0.819, the result 0.17 and the new velocity 3.28. A dt of 0 changes nothing.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt) {
  // The lower limit keeps the division below finite when the time is zero or negative.
  smoothTime = smoothTime > 1e-4f ? smoothTime : 1e-4f;
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vec3 change = current - target;
  const Vec3 temp = (velocity + change * omega) * dt;
  velocity = (velocity - temp * omega) * decay;
  return target + (change + temp) * decay;
}

// ---------------------------------------------------------------- SpaceItem, spaceDoor

void SpaceItem::fields(engine::Fields& f) { f("Main", Main); }

void SpaceItem::onPointerDown() {
  SpaceManger* base = Main ? Main->getComponent<SpaceManger>() : nullptr;
  if (!base) {
    engine::log::warn("SpaceItem \"{}\" has no space manager to count on", object().name());
    return;
  }
  ++base->items;
  object().setActive(false);
}

void spaceDoor::onPointerDown() {
  if (leaving_) return;  // a second tap while the fade runs changes nothing
  leaving_ = true;
  // Taken at the tap, so the load delay does not count towards the level time.
  GameState::levelTime = static_cast<float>(engine::Time::timeSinceLevelLoad());
  GameState::levelFinished = true;
  if (ScreenFader* fader = ScreenFader::Instance()) fader->fadeIn = false;
  startRoutine(LoadSpace());
}

engine::Routine spaceDoor::LoadSpace() {
  co_await engine::wait::seconds(kLoadDelay);
  if (engine::SceneManager* scenes = engine::SceneManager::currentOrNull()) scenes->loadScene("Space");
  else engine::log::warn("No scene manager: \"Space\" is not loaded");
}

// ---------------------------------------------------------------- TargetManager

void TargetManager::fields(engine::Fields& f) {
  f("img", img);
  f("target", target);
  f("meter", meter);
  f("offset", offset);
}

// Keeps the whole marker on screen by staying half its size from each edge. With sw 800 and w 40,
// x runs from 20 to 780; a target behind at x 300 goes to 780. Only x is swapped, y is just
// clamped.
Vec2 TargetManager::MarkerPoint(Vec2 p, bool behind, float w, float h, int sw, int sh) {
  const float minX = w / 2, maxX = sw - w / 2, minY = h / 2, maxY = sh - h / 2;
  float x = p.x;
  // Behind us the projection is mirrored, so the marker goes to the opposite edge.
  if (behind) x = p.x < static_cast<float>(sw / 2) ? maxX : minX;
  return {engine::clamp(x, minX, maxX), engine::clamp(p.y, minY, maxY)};
}

void TargetManager::onUpdate() {
  if (!target) return;
  const Vec3 goal = target->transform().position();
  engine::Camera* camera = engine::Camera::main();
  if (img && camera) {
    const Vec3 p = camera->worldToScreenPoint(goal + offset);
    engine::UiRect r;
    float w = 0, h = 0;
    // If the rectangle cannot be read, the size stays 0 and the marker's centre may reach the very
    // edge.
    if (engine::rectTransformOf(img->object()).screenRect(r)) w = r.width, h = r.height;
    const bool behind = engine::dot(goal - transform().position(), transform().forward()) < 0;
    PlaceAtScreenPixel(img->object(),
                       MarkerPoint({p.x, p.y}, behind, w, h, camera->pixelWidth(), camera->pixelHeight()));
  }
  // The cast drops the fraction, so 12.9 shows as "12m". The offset moves just the marker and not
  // this distance.
  dis = static_cast<int>(engine::distance(transform().position(), goal));
  if (meter) meter->setText(std::to_string(dis) + "m");
}

// ---------------------------------------------------------------- SpaceContrlotNew, NewCamFollow

void SpaceContrlotNew::fields(engine::Fields& f) {
  f("moveSpeed", moveSpeed);
  f("rotationSpeed", rotationSpeed);
  f("joy", joy);
  f("speedforward", speedforward);
}

void SpaceContrlotNew::onUpdate() {
  if (!joy) return;
  const float dt = engine::Time::deltaTime();
  const float v = joy->vertical(), h = joy->horizontal();
  engine::Transform& t = transform();
  // moveSpeed serves twice: as degrees a second for the pitch, and at half its value as units a
  // second for the step.
  t.rotate(Vec3{-1, 0, 0} * (v * moveSpeed * dt));  // about its own left axis
  t.translate(Vec3::forward() * (v * moveSpeed * 0.5f * dt));
  t.rotate(Vec3{0, 1, 0} * (h * rotationSpeed * dt));
  t.translate(Vec3::forward() * (h * moveSpeed * 0.5f * dt));
}

void NewCamFollow::fields(engine::Fields& f) {
  f("Target", Target);
  f("camTransform", camTransform);
  f("SmoothTime", SmoothTime);
}

void NewCamFollow::onStart() {
  if (!camTransform) camTransform = &object();
  // Measured once at the start in world axes, so the camera keeps its side when the target turns.
  if (Target) Offset = camTransform->transform().position() - Target->transform().position();
}

void NewCamFollow::onLateUpdate() {
  if (!Target || !camTransform) return;
  const Vec3 goal = Target->transform().position() + Offset;
  camTransform->transform().setPosition(
      SmoothDamp(transform().position(), goal, velocity_, SmoothTime, engine::Time::deltaTime()));
  transform().lookAt(Target->transform());
}

}  // namespace game
