/*
 * Stands in for a particle effect by switching an object's renderers and lights on and off and
 * wobbling its scale and light intensity on game time. A play before onStart only records the
 * wish; onStart first saves the resting scale and intensities, then applies it through show, which
 * leaves the emission share to thin.
 */
#include "engine/render/particle_system.h"

#include <cmath>
#include <vector>

#include "engine/data/fields.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"

namespace engine {

void ParticleSystem::fields(Fields& f) {
  f("playOnAwake", playOnAwake);
  f("flicker", flicker);
  f("rateOverTime", rate_);
  f("fullRate", fullRate);
}

void ParticleSystem::setEmissionRate(float perSecond) {
  rate_ = perSecond > 0 ? perSecond : 0;
  if (playing_ && started_) thin();
}

void ParticleSystem::thin() {
  if (fullRate <= 0) return;
  std::vector<Renderer*> renderers = object().getComponentsInChildren<Renderer>(true);
  const float share = rate_ >= fullRate ? 1.0f : rate_ / fullRate;
  // Rounded up, so a low rate still shows something: rate 2.5 of fullRate 10 over 10 renderers
  // gives 2.5, and 3 draw.
  const int shown = static_cast<int>(std::ceil(share * static_cast<float>(renderers.size())));
  if (shown == shown_) return;
  shown_ = shown;
  for (int i = 0; i < static_cast<int>(renderers.size()); ++i) renderers[i]->setEnabled(i < shown);
}

void ParticleSystem::onStart() {
  started_ = true;
  scale_ = transform().localScale();
  for (Light* light : object().getComponentsInChildren<Light>(true)) lights_.emplace_back(light, light->intensity());
  if (playOnAwake || playing_) play();
  else show(false);
}

void ParticleSystem::play() {
  playing_ = true;
  if (started_) show(true);
}

void ParticleSystem::stop() {
  playing_ = false;
  if (started_) show(false);
}

void ParticleSystem::show(bool on) {
  for (Renderer* r : object().getComponentsInChildren<Renderer>(true)) r->setEnabled(on);
  // Every renderer was just set alike, so the remembered count no longer holds; -1 equals no real
  // count and makes thin apply its share again.
  shown_ = -1;
  if (on) thin();
  for (auto& [light, intensity] : lights_)
    if (light) light->setEnabled(on);
  if (!on) transform().setLocalScale(scale_);
}

void ParticleSystem::onUpdate() {
  if (!playing_ || flicker <= 0) return;
  // Two unrelated waves, so the wobble does not look like a pulse.
  const double t = Time::time();
  // Every flame of a level wobbles by the same wave at a moment: worked out once per moment.
  static double waveAt = 0;
  static float wave = 0;
  // Without this flag a first call at time 0 would match waveAt and use 0 instead of about 0.385.
  static bool waveKnown = false;
  if (!waveKnown || waveAt != t) {
    wave = static_cast<float>(0.6 * std::sin(t * 13.0) + 0.4 * std::sin(t * 31.0 + 1.3));
    waveAt = t, waveKnown = true;
  }
  const float w = wave;
  const float k = 1 + flicker * w;
  // Worked from the saved scale, not the present one, so the wobble never adds up over frames.
  transform().setLocalScale({scale_.x * (1 + flicker * 0.3f * w), scale_.y * k, scale_.z * (1 + flicker * 0.3f * w)});
  for (auto& [light, intensity] : lights_)
    if (light) light->setIntensity(intensity * k);
}

}  // namespace engine
