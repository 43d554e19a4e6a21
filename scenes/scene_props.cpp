/*
 * Reacts to trigger contacts, key presses and frame ticks by switching objects, animations, sounds
 * and materials. Each behaviour stands alone: fields() ties its members to scene data, a create or
 * start hook finds sibling components where needed, and the event hooks act on those references. A
 * reference may be empty, so it is tested before use and an empty one skips just its own step.
 * Trigger handlers check the collider's tag first, so other bodies change nothing.
 */
#include "scenes/scene_props.h"

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/data/fields.h"
#include "engine/data/prefab.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/log.h"
#include "engine/scene/random.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/ui/text.h"
#include "scenes/space_flight.h"

namespace game {
namespace {

bool IsPlayer(const engine::Collider& c) { return c.object().tag() == "Player"; }
bool IsPlayerOrVehicle(const engine::Collider& c) {
  const std::string& tag = c.object().tag();
  return tag == "Player" || tag == "Vehicle";
}

// A uniform point of the ball of radius 1.
engine::Vec3 InsideUnitSphere() {
  // Rejection sampling: points are drawn from a cube of side 2 until one falls inside the ball,
  // which keeps the density even. (1, 1, 0.5) has squared length 2.25 and is drawn again. About
  // 52% of draws pass (pi/6), so two rounds are typical.
  for (;;) {
    engine::Vec3 p{engine::Random::range(-1.0f, 1.0f), engine::Random::range(-1.0f, 1.0f), engine::Random::range(-1.0f, 1.0f)};
    if (p.sqrLength() <= 1) return p;
  }
}

}  // namespace

// ---------------------------------------------------------------- trigger zones

void setActiveAtStart::fields(engine::Fields& f) { f("active", active); }

void setActiveAtStart::onStart() { object().setActive(active); }

void setActiveOnEntry::fields(engine::Fields& f) {
  f("objectsToSet", objectsToSet);
  f("active", active);
  f("selfDestroy", selfDestroy);
}

void setActiveOnEntry::onTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  for (auto& o : objectsToSet)
    if (o) o->setActive(active);
  // Comes after the loop, so the whole list is switched before the zone asks for its own removal.
  if (selfDestroy) runtime().destroy(&object());
}

void setParentOnEntry::fields(engine::Fields& f) {
  f("parentObject", parentObject);
  f("parentTo", parentTo);
  f("selfDestroy", selfDestroy);
}

void setParentOnEntry::onTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  if (parentObject) parentObject->transform().setParent(parentTo ? &parentTo->transform() : nullptr);
  if (selfDestroy) runtime().destroy(&object());
}

void toggleFloorLights::fields(engine::Fields& f) {
  f("floorToActivate", floorToActivate);
  f("floorToDeactivate", floorToDeactivate);
}

void toggleFloorLights::onTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  if (floorToActivate) floorToActivate->setActive(true);
  if (floorToDeactivate) floorToDeactivate->setActive(false);
}

// ---------------------------------------------------------------- doors

void QAParking_Door::fields(engine::Fields& f) { f("AnimSpeed", AnimSpeed); }

void QAParking_Door::onStart() {
  anim = object().getComponent<engine::ClipPlayer>();
  if (anim && anim->clip()) _animName = anim->clip()->name();
}

void QAParking_Door::onTriggerEnter(engine::Collider& other) {
  if (!IsPlayerOrVehicle(other) || !anim) return;
  engine::ClipState* s = anim->state(_animName);
  if (!s) return;
  // Set again on each entry, because an earlier exit leaves the speed negative.
  s->speed = AnimSpeed;
  s->setNormalizedTime(0);
  anim->play(_animName);
}

void QAParking_Door::onTriggerExit(engine::Collider& other) {
  if (!IsPlayerOrVehicle(other) || !anim) return;
  engine::ClipState* s = anim->state(_animName);
  if (!s) return;
  // A visitor who leaves at normalized time 0.4 reverses the door from 0.4, so it does not jump.
  // Just a time of 0 or less is moved to 1, since backwards play from 0 has nothing left to run.
  s->speed = -AnimSpeed;
  // A clip that ran to its end has rewound to 0: close from the fully open pose.
  if (s->normalizedTime() <= 0) s->setNormalizedTime(1);
  anim->play(_animName);
}

void Animation_door::fields(engine::Fields& f) {
  f("anim", anim);
  f("doorOpenClip", doorOpenClip);
  f("doorCloseClip", doorCloseClip);
}

void Animation_door::onStart() {
  if (!anim) anim = object().getComponent<engine::Animator>();
  source_ = object().getComponent<engine::AudioSource>();
}

// Both sounds share one source, so closing replaces the clip of an opening sound. The handlers set
// the animator bool before calling this, so a door without sound still gets its animation.
void Animation_door::Play(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!source_ || !clip || !source_->isActiveAndEnabled()) return;
  source_->setClip(clip);
  source_->play();
}

void Animation_door::onTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  if (anim) anim->setBool("Open", true);
  Play(doorOpenClip);
}

void Animation_door::onTriggerExit(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  if (anim) anim->setBool("Open", false);
  Play(doorCloseClip);
}

// ---------------------------------------------------------------- spawner, motion

void PeriodicSpawner::fields(engine::Fields& f) { f("template", templ); }

void PeriodicSpawner::onEnable() { startRoutine(Spawn()); }

// The first copy is made before any wait. The template reference is read again each round, so an
// empty one makes that round idle while the loop goes on.
engine::Routine PeriodicSpawner::Spawn() {
  for (;;) {
    if (engine::Object* t = templ.get()) {
      engine::Vec3 jitter = InsideUnitSphere();
      // Dropping z flattens the ball onto a disc of radius 1, so copies gather more towards the
      // middle than an even spread would.
      engine::Vec3 at = transform().position() + engine::Vec3{jitter.x, jitter.y, 0};
      engine::Object* copy = engine::instantiate(*t, {.position = at, .rotation = engine::Quat::identity()});
      if (copy) {
        copy->setActive(true);
        copy->addComponent<RemoveAfter>()->seconds = kLifetime;
      }
    }
    co_await engine::wait::seconds(kInterval);
  }
}

void Rotate::fields(engine::Fields& f) { f("speed", speed); }

void Rotate::onUpdate() { transform().rotate({0, speed * runtime().time().delta(), 0}); }

void ScrollTexture::fields(engine::Fields& f) {
  f("m_XValue", m_XValue);
  f("m_YValue", m_YValue);
}

void ScrollTexture::onCreate() { m_mesh = object().getComponent<engine::MeshRenderer>(); }

void ScrollTexture::onUpdate() {
  if (!m_mesh) return;
  // The offset comes from the clock and is not summed per frame, so the frame rate does not affect
  // it: at 3 s an m_XValue of 0.5 gives 1.5.
  const float t = static_cast<float>(runtime().time().time());
  if (auto m = m_mesh->material()) m->setMainTextureOffset({t * m_XValue, t * m_YValue});
}

// ---------------------------------------------------------------- labels and animators

void ButtonName::fields(engine::Fields& f) {
  f("buttontexts", buttontexts);
  f("buttonnames", buttonnames);
}

// UI buttons can call this too, so n is checked against both lists. With three texts and two
// names, 1 sets a text, 2 warns and keeps the old text, and 3 or -1 returns silently.
void ButtonName::changename(int n) {
  if (n < 0 || n >= static_cast<int>(buttontexts.size())) return;
  if (n >= static_cast<int>(buttonnames.size())) {
    engine::log::warn("ButtonName on '{}': no name for button text {}", object().name(), n);
    return;
  }
  if (engine::Text* t = buttontexts[n].get()) t->setText(buttonnames[n]);
}

void ButtonName::onStart() {
  for (int i = 0; i < static_cast<int>(buttontexts.size()); ++i) changename(i);
}

void Ghost::fields(engine::Fields& f) { f("myanimator", myanimator); }

void Ghost::PlayAll(std::string_view state) {
  for (auto& a : myanimator)
    if (a) a->play(state);
}

void UIKeys::fields(engine::Fields& f) { f("sunlight", sunlight); }

void UIKeys::onUpdate() {
  engine::Input& input = engine::Input::current();
  // keyDown reports the press and not the hold, so keeping F down does not flip the light every
  // frame.
  if (input.keyDown(engine::KeyCode::F) && sunlight) sunlight->setEnabled(!sunlight->enabled());
  if (engine::SceneManager* scenes = engine::SceneManager::currentOrNull()) {
    if (input.keyDown(engine::KeyCode::Digit1)) scenes->loadScene("scene_day");
    if (input.keyDown(engine::KeyCode::Digit2)) scenes->loadScene("scene_night");
  }
  if (input.key(engine::KeyCode::Escape)) runtime().quit();
}

}  // namespace game
