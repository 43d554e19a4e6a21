/*
 * Applies and removes the effects by writing shared state directly: fog and camera clearing,
 * preset states on the player's components, and one shader global. A typical effect changes the
 * state first, then posts its message, then waits, so whoever awaits the routine goes on only
 * after that wait. The tinted effects overwrite the same fog and cameras and restore fixed normal
 * values, not saved ones, so one has to end before the next starts; PotionEffectManager keeps that
 * order when a potion replaces a running effect.
 */
#include "level/potion_effects.h"

#include "core/enums.h"
#include "core/game_state.h"
#include "core/message_bus.h"
#include "core/utils.h"
#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/data/fields.h"
#include "engine/render/render_world.h"
#include "engine/scene/runtime.h"
#include "level/dead_point.h"
#include "level/player_manager.h"

namespace game {
namespace {

constexpr engine::Color kBlack{0, 0, 0, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

// Takes the references by address so that one loop serves both; an empty reference, or an object
// without a Camera, is passed over.
void SetCameras(engine::Ref<engine::Object>& a, engine::Ref<engine::Object>& b, engine::ClearMode mode,
                engine::Color background) {
  for (engine::Ref<engine::Object>* o : {&a, &b})
    if (*o)
      if (auto* camera = (*o)->getComponent<engine::Camera>()) {
        camera->setClearMode(mode);
        camera->setBackgroundColor(background);
      }
}

void SetFog(engine::Runtime& runtime, engine::Color colour, float density) {
  engine::RenderSettings& s = engine::RenderWorld::of(runtime).settings();
  s.fogColor = colour;
  s.fogDensity = density;
}

// Looked up anew at each call. Null, when there is no DeadPoint or its `third` is empty, makes the
// callers skip the animation.
engine::Animator* RigAnimator(engine::Runtime& runtime) {
  auto* dead = runtime.findObjectOfType<DeadPoint>();
  if (!dead || !dead->third) return nullptr;
  return dead->third->getComponentInChildren<engine::Animator>(true);
}

}  // namespace

// ---------------------------------------------------------------- cloak

void CloakEffect::fields(engine::Fields& f) {
  PotionEffect::fields(f);
  f("cam", cam);
  f("cam2", cam2);
  f("Numper", Numper);
}

engine::Routine CloakEffect::StartEffect() {
  // Background and fog share one colour, so distant geometry fades into the background without an
  // edge.
  SetCameras(cam, cam2, engine::ClearMode::SolidColor, kTint.colour);
  SetFog(runtime(), kTint.colour, kTint.fogDensity);
  MessageBus::Post(Messages::CLOAK_EFFECT, true);
  co_await Diderivud::Utils::GetDelay(0.3f);
}

engine::Routine CloakEffect::EndEffect() {
  SetFog(runtime(), kBlack, Numper);
  SetCameras(cam, cam2, engine::ClearMode::Skybox, kWhite);
  MessageBus::Post(Messages::CLOAK_EFFECT, false);
  // ActivatePotionEffect awaits this routine, so a potion drunk under the cloak takes effect only
  // after this pause.
  co_await Diderivud::Utils::GetDelay(0.3f);
}

// ---------------------------------------------------------------- drunk

void DrunkEffect::onStart() {
  // The targets are looked up once, here, so a PlayerManager must exist by then; whatever is not
  // found stays empty and Switch passes over it.
  if (engine::Object* player = PlayerManager::Instance()->Player()) {
    controller = player->getComponent<engine::FirstPersonController>();
  }
  footstepHandler = runtime().findObjectOfType<engine::Footsteps>();
  if (GameState::mkmkmkmkm == cam::fps)
    if (engine::Object* camera = PlayerManager::Instance()->PlayerCamera())
      playerCamera = camera->getComponent<engine::FirstPersonCamera>();
}

void DrunkEffect::Switch(bool on) {
  if (controller) controller->setStateActive("Drunk", on);
  // The mode is tested again at each switch, so outside first person the camera's state is left
  // alone.
  if (playerCamera && GameState::mkmkmkmkm == cam::fps) playerCamera->setStateActive("Drunk", on);
  if (footstepHandler) footstepHandler->setStateActive("Drunk", on);
}

engine::Routine DrunkEffect::StartEffect() {
  Switch(true);
  if (engine::Animator* rig = RigAnimator(runtime())) rig->setBool("pois", true);
  MessageBus::Post(Messages::DRUNK_EFFECT, true);
  co_await engine::wait::nextFrame();
}

engine::Routine DrunkEffect::EndEffect() {
  if (engine::Animator* rig = RigAnimator(runtime())) rig->setBool("pois", false);
  Switch(false);
  MessageBus::Post(Messages::DRUNK_EFFECT, false);
  co_await engine::wait::nextFrame();
}

// ---------------------------------------------------------------- limited vision

void LimitedVisionEffect::fields(engine::Fields& f) {
  PotionEffect::fields(f);
  f("limitedFallOffValue", limitedFallOffValue);
  f("Numper", Numper);
  f("cam", cam);
  f("cam2", cam2);
}

void LimitedVisionEffect::onStart() {
  // Read at level start rather than in StartEffect, where the global could still be partway
  // through the previous ease back.
  currentFallOffValue = engine::RenderWorld::of(runtime()).globals().getFloat(kFalloff);
}

void LimitedVisionEffect::ChangeValue(float value) {
  engine::RenderWorld::of(runtime()).globals().setFloat(kFalloff, value);
}

engine::Routine LimitedVisionEffect::StartEffect() {
  SetFog(runtime(), kTint.colour, kTint.fogDensity);
  SetCameras(cam, cam2, engine::ClearMode::SolidColor, kTint.colour);
  engine::tween::value(object(), currentFallOffValue, limitedFallOffValue, kFade, [this](float v) { ChangeValue(v); });
  MessageBus::Post(Messages::LIMITED_VISION_EFFECT, true);
  co_await Diderivud::Utils::GetDelay(kFade);
}

engine::Routine LimitedVisionEffect::EndEffect() {
  SetFog(runtime(), kBlack, Numper);
  SetCameras(cam, cam2, engine::ClearMode::Skybox, kWhite);
  engine::tween::value(object(), limitedFallOffValue, currentFallOffValue, kFade, [this](float v) { ChangeValue(v); });
  MessageBus::Post(Messages::LIMITED_VISION_EFFECT, false);
  co_await Diderivud::Utils::GetDelay(kFade);
}

// ---------------------------------------------------------------- bag vision

void MoneyBagsVisionEffect::fields(engine::Fields& f) {
  PotionEffect::fields(f);
  f("moneyBagsCamera", moneyBagsCamera);
}

engine::Routine MoneyBagsVisionEffect::StartEffect() {
  // The message below goes out even without a camera, so the HUD icon still appears.
  if (moneyBagsCamera) moneyBagsCamera->setActive(true);
  MessageBus::Post(Messages::BAGS_VISION_EFFECT, true);
  co_await engine::wait::nextFrame();
}

engine::Routine MoneyBagsVisionEffect::EndEffect() {
  if (moneyBagsCamera) moneyBagsCamera->setActive(false);
  MessageBus::Post(Messages::BAGS_VISION_EFFECT, false);
  co_await engine::wait::nextFrame();
}

// ---------------------------------------------------------------- extra Varnels

engine::Routine ExtraVarnelsEffect::StartEffect() {
  // Nothing is switched on here, so there is no EndEffect: the base's one-frame wait runs when the
  // effect expires or is replaced.
  MessageBus::Post(Messages::EXTRA_VARNELS_EFFECT);
  co_await engine::wait::nextFrame();
}

}  // namespace game
