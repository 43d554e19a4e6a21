/*
 * Runs small scene props that mostly act alone, each from its own start, enable, press or frame
 * hook. The timed ones start a routine that waits and then hides or destroys the object. The
 * machines work together: a Mashine raises the count on a MainMashine, which checks it in its own
 * update. Hints keep their state in the plain preferences, so it outlasts the scene.
 */
#include "additions/small_components.h"

#include <algorithm>

#include "core/utils.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/clip_player.h"
#include "engine/data/fields.h"
#include "engine/platform/persistence.h"
#include "engine/platform/preferences.h"
#include "engine/render/cloth.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace game {

namespace {
// Destroys the component's object after a number of game seconds.
engine::Routine destroyAfter(engine::Component& self, float seconds) {
  // `self` is used again after the wait, so the component must still exist then; both callers
  // start the routine on the component itself.
  co_await Diderivud::Utils::GetDelay(seconds);
  self.runtime().destroy(&self.object());
}
}  // namespace

void MainMashine::fields(engine::Fields& f) {
  f("trials", trials);
  f("openn", openn);
}

void MainMashine::onUpdate() {
  // The third press brings the count to 3, and the next update hides the object. The check repeats
  // every frame, so `openn` is hidden again if something shows it later.
  if (trials > 2 && openn) openn->setActive(false);
}

void Mashine::fields(engine::Fields& f) {
  f("HIDE", HIDE);
  f("Main", Main);
}

void Mashine::onPointerDown() {
  if (!once_) return;
  once_ = false;
  if (HIDE) HIDE->setActive(false);
  if (Main)
    if (auto* m = Main->getComponent<MainMashine>()) ++m->trials;
}

void Messegaee::fields(engine::Fields& f) { f("time", time); }

// The routine gets a copy of `time`, so changing the field during the wait affects only the next
// showing.
void Messegaee::onEnable() { startRoutine(hideLater(time)); }

engine::Routine Messegaee::hideLater(float seconds) {
  co_await Diderivud::Utils::GetDelay(seconds);
  object().setActive(false);
}

void HIDe::onEnable() { startRoutine(hideLater()); }

engine::Routine HIDe::hideLater() {
  co_await Diderivud::Utils::GetDelay(4);
  object().setActive(false);
}

void HandToturial::fields(engine::Fields& f) {
  f("id", id);
  f("d", d);
}

void HandToturial::onStart() {
  // Without a stored value `d` keeps what the scene gave it, so a scene value of "100" hides the
  // hint as well.
  if (engine::plainPrefs().hasKey(id)) d = engine::plainPrefs().getString(id);
  if (d == kSeen) object().setActive(false);
}

void HandToturial::onDisable() { remember(); }
void HandToturial::onDestroy() { remember(); }

void HandToturial::remember() const {
  if (!id.empty()) engine::plainPrefs().setString(id, kSeen);
}

void deletebolt::fields(engine::Fields& f) {
  f("lightdeletetime", lightdeletetime);
  f("lightintens", lightintens);
  f("intensityminimum", intensityminimum);
  f("colorEndRange", colorEndRange);
  f("colorStartRange", colorStartRange);
}

void deletebolt::onStart() {
  engine::RandomSource& random = runtime().random();
  auto flash = [&](engine::Object& o) {
    engine::Light* light = o.getComponent<engine::Light>();
    if (!light) return;
    light->setIntensity(intensityminimum + random.value() * lightintens);
    // 0 would be `colorEndRange` and 1 is `colorStartRange`, but the mix begins at 0.3 and draws
    // above 0.7 are all cut to 1. A draw of 0.5 gives 0.8, and the default red becomes 167 - 6 *
    // 0.8 = 162.2.
    const float t = std::clamp(minLerp_ + random.value() * lerpedAmountRandomizer_, 0.0f, 1.0f);
    const engine::Color& a = colorEndRange;
    const engine::Color& b = colorStartRange;
    light->setColor({a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t});
  };
  flash(object());
  for (engine::Transform* child : transform().children()) flash(child->object());
  startRoutine(destroyAfter(*this, lightdeletetime));
}

void deleteLightOnly::fields(engine::Fields& f) { f("lightps", lightps); }

void deleteLightOnly::onStart() { startRoutine(destroyAfter(*this, lightps)); }

void RotateAnimation::fields(engine::Fields& f) {
  f("velocityX", velocityX);
  f("velocityY", velocityY);
  f("velocityZ", velocityZ);
}

void RotateAnimation::onUpdate() {
  const float dt = engine::Time::deltaTime();
  // Scaling by the frame time keeps the speed independent of the frame rate: a velocity of 90 over
  // a 0.02 s frame turns 1.8 degrees.
  transform().rotate(engine::Vec3{float(velocityX), float(velocityY), float(velocityZ)} * dt);
}

void RandRotation_Anim::onUpdate() {
  engine::RandomSource& r = runtime().random();
  const float dt = engine::Time::deltaTime();
  transform().rotate(engine::Vec3{float(r.range(100, 250)), float(r.range(100, 250)), float(r.range(100, 250))} * dt);
}

void RandRotation_Anim_invert::onUpdate() {
  // Drawn from -399 up to -100: the range the bounds -100 and -400 give, whichever order.
  engine::RandomSource& r = runtime().random();
  const float dt = engine::Time::deltaTime();
  transform().rotate(engine::Vec3{float(-r.range(100, 400)), float(-r.range(100, 400)), float(-r.range(100, 400))} * dt);
}

// ---------------------------------------------------------------- dressing

void NewMatrial::fields(engine::Fields& f) {
  f("ff", ff);
  f("ch", ch);
}

void NewMatrial::onStart() {
  for (int slot = 0; slot < 2; ++slot) {
    const auto i = static_cast<std::size_t>(slot);
    // A gap in either list skips that slot only; the other one is still dressed.
    if (i >= ff.size() || i >= ch.size() || !ff[i] || !ch[i]) continue;
    if (auto* renderer = ch[i]->getComponentInChildren<engine::Renderer>(true)) renderer->setMaterial(ff[i], slot);
  }
}

void Offset_Anim::onCreate() {
  auto* player = getComponent<engine::ClipPlayer>();
  engine::ClipState* state = player ? player->state("Sampler_tank") : nullptr;
  if (!state) return;
  // Set before play(), so that the clip starts from this time.
  state->time = runtime().random().range(0.0f, kLatestStart);
  player->play("Sampler_tank");
}

void BrightnessNew::fields(engine::Fields& f) {
  f("allmat", allmat);
  f("ra", ra);
}

void BrightnessNew::onUpdate() {
  // Alpha follows `ra` too, and the material is shared, so everything drawn with it changes.
  for (auto& material : allmat)
    if (material) material->setColor({ra, ra, ra, ra});
}

void AnimLoad::fields(engine::Fields& f) { f("animm", animm); }

// A draw in [0, 3): the random source's float range includes its upper bound, which is left out.
float PreventFromStopMoving::restart() {
  const float drawn = runtime().random().range(0.0f, kRestartBelow);
  return drawn < kRestartBelow ? drawn : 0.0f;
}

void PreventFromStopMoving::onStart() { count_ = restart(); }

void PreventFromStopMoving::onUpdate() {
  auto* cloth = getComponent<engine::Cloth>();
  bool gravity = true;
  // Checked before the frame time is added, so the frame that brings the count to 30 still has
  // gravity and the next one goes without. From a restart at 2 this takes about 28 s. The frame
  // after that has gravity again, as the flag starts out true each time.
  if (count_ >= kPeriod) {
    gravity = false;
    count_ = restart();
  }
  if (cloth) cloth->useGravity = gravity;
  count_ += engine::Time::deltaTime();
}

}  // namespace game
