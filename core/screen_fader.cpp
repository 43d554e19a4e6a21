#include "core/screen_fader.h"

#include "engine/data/fields.h"
#include "engine/render/render_world.h"
#include "engine/scene/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"

namespace game {

// ---- ScreenFadeControl ----

void ScreenFadeControl::fields(engine::Fields& f) { f("fadeMaterial", fadeMaterial); }

void ScreenFadeControl::onEnable() {
  camera_ = getComponent<engine::Camera>();
  if (!camera_) return;
  overlay_ = camera_->addOverlay({fadeMaterial, -12});
}

void ScreenFadeControl::onDisable() {
  if (camera_ && overlay_) camera_->removeOverlay(overlay_);
  overlay_ = 0;
}

// ---- ScreenFader ----

void ScreenFader::fields(engine::Fields& f) {
  f("fadeIn", fadeIn);
  f("fadeTime", fadeTime);
  f("fadeColor", fadeColor);
  f("fadeMaterial", fadeMaterial);
  f("fixedDelta", fixedDelta);
}

void ScreenFader::onCreate() { FadeOutFast(); }

void ScreenFader::onStart() {
  if (engine::Object* player = runtime().findWithTag("Player"))
    playerCamera = player->getComponentInChildren<engine::Camera>();
}

void ScreenFader::onUpdate() {
  if (fadeIn == lastFadeIn) return;
  lastFadeIn = fadeIn;
  startRoutine(Fade(fadeIn));
}

void ScreenFader::FadeOutFast() {
  if (faded) return;
  SetAlpha(0);
  SetAlpha(1);
  faded = true;
}

void ScreenFader::SetAlpha(float alpha) {
  if (!fadeMaterial) {
    if (!warnedNoMaterial_) engine::log::warn("ScreenFader has no fadeMaterial; fades are not shown");
    warnedNoMaterial_ = true;
    return;
  }
  fadeMaterial->setColor({fadeColor.r, fadeColor.g, fadeColor.b, alpha});
}

void ScreenFader::AttachControls() {
  // A copy: the list is the render world's, and the new components must not be walked into it.
  const std::vector<engine::Camera*> cameras = engine::RenderWorld::of(runtime()).cameras();
  for (engine::Camera* camera : cameras)
    fadeControls.push_back(camera->object().addComponent<ScreenFadeControl>(fadeMaterial));
}

void ScreenFader::DisableControls() {
  for (auto& control : fadeControls)
    if (control) control->setEnabled(false);
}

engine::Routine ScreenFader::Fade(bool in) {
  AttachControls();
  if (in && !faded) {
    DisableControls();
    co_return;
  }
  if (!in && faded) co_return;

  // Seconds add up in double and the end allows for the rounding of the float step, so a 2 s fade
  // of 0.02 s steps is 100 frames, not 101.
  const double end = static_cast<double>(fadeTime) * (1.0 - 1e-6);
  double elapsed = 0;
  SetAlpha(in ? 1.0f : 0.0f);
  while (elapsed < end) {
    co_await engine::wait::endOfFrame();
    elapsed += fixedDelta ? engine::Time::fixedDeltaTime() : engine::Time::deltaTime();
    float t = elapsed >= end ? 1.0f : engine::clamp01(static_cast<float>(elapsed / fadeTime));
    SetAlpha(in ? 1.0f - t : t);
  }
  SetAlpha(in ? 0.0f : 1.0f);  // a zero fadeTime ends here at once
  faded = !in;
  if (in) {
    DisableControls();
    for (auto& control : fadeControls)
      if (control) runtime().destroy(control.get());
    fadeControls.clear();
  }
}

}  // namespace game
